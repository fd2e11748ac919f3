// Dusk over two ridges, with stars. It is painted on a far wall, in the world's own units.
uniform vec4 _Zenith, _Middle, _Horizon, _FarRidge, _NearRidge;

float Random(vec2 cell) {
    uint bits = uint(int(cell.x) * 7919 + int(cell.y) * 104729) * 2654435761u;
    return float((bits ^ (bits >> 15)) * 2246822519u >> 16) / 65536.0;
}

// At most one star in each cell of a grid.
float Star(vec2 point) {
    vec2 cell = floor(point);
    float chance = Random(cell);
    vec2 offset = point - cell - 0.15 - 0.7 * fract(chance * vec2(37, 211));
    return max(1.0 - dot(offset, offset) * 190.0, 0.0) * max(chance * 2.0 - 0.9, 0.0);
}

// 1 below a line of that height and 0 above it, with an edge one pixel wide.
float Below(float height) { return clamp((height - vPosition.y) / fwidth(vPosition.y) + 0.5, 0.0, 1.0); }

#pass
void main() {
    float x = vPosition.x, y = vPosition.y;
    vec3 color = mix(_Horizon.rgb, _Middle.rgb, smoothstep(0.5, 8.0, y));
    color = mix(color, _Zenith.rgb, smoothstep(5.0, 19.0, y));
    color += Star(vPosition.xy * 0.8) * smoothstep(4.0, 11.0, y) * vec3(0.75, 0.75, 0.7);

    float broad = sin(x * 0.21 + 2.6), fine = sin(x * 0.53);
    color = mix(color, _FarRidge.rgb, Below(2.7 + broad * 0.9 + fine * 0.4));
    color = mix(color, _NearRidge.rgb, Below(1.2 - broad * 0.55 + fine * broad * 0.3));
    outColor = vec4(color, 1);
}
