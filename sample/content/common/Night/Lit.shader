// A matt surface between the beacon's warm light and the cool light of the sky.
uniform vec4 _Color;
uniform vec3 _Beacon;
uniform vec2 _Brick;  // The size of a brick, or 0 for a smooth surface.

const vec3 kWarm = vec3(1.0, 0.68, 0.3), kCool = vec3(0.42, 0.5, 0.95);

float Masonry() {
    vec2 place = vPosition.xy / max(_Brick, 0.001);
    place.x += floor(place.y) / 2.0;
    vec2 fromJoint = (0.5 - abs(fract(place) - 0.5)) * _Brick;
    return _Brick.x > 0.0 ? 0.72 + 0.28 * smoothstep(0.0, 0.03, min(fromJoint.x, fromJoint.y)) : 1.0;
}

#pass tags=Forward
void main() {
    vec3 normal = normalize(vNormal), toBeacon = _Beacon - vPosition;
    float warm = max(dot(normal, normalize(toBeacon)) * 0.8 + 0.2, 0.0) * 2.6 / (1.0 + dot(toBeacon, toBeacon) * 0.16);
    float cool = 0.42 + 0.24 * dot(normal, vec3(0.5, 0.75, 0.4));
    outColor = vec4(_Color.rgb * Masonry() * (kWarm * warm + kCool * cool), 1);
}
