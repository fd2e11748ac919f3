// Still water, with a rippling path of light that runs from the beacon towards the viewer.
uniform vec4 _Far, _Near, _Glint;
uniform vec3 _Beacon, _CameraPosition;
uniform float _Time;

#pass
void main() {
    vec2 away = vPosition.xz - _CameraPosition.xz, toBeacon = _Beacon.xz - _CameraPosition.xz;
    float nearness = 5.0 / max(-away.y, 1.0);
    float ripple = sin(nearness * 220.0 / (0.6 + nearness) + _Time + sin(vPosition.x * 2.0 - _Time * 0.6));
    float aside = (away.x / away.y - toBeacon.x / toBeacon.y) * 16.0 + ripple * 0.25;
    float path = (0.65 + 0.35 * ripple) * smoothstep(0.3, 0.42, nearness) / (1.0 + aside * aside);

    vec3 water = mix(_Far.rgb, _Near.rgb, smoothstep(0.05, 0.8, nearness)) * (1.0 + ripple * 0.04);
    outColor = vec4(mix(water, _Glint.rgb, path * _Glint.a), 1);
}
