// Tinted glass with round corners and a thin frame. Its texture is the whole screen, blurred.
uniform sampler2D _Picture;
uniform vec4 _Tint, _Frame;
uniform float _Radius;  // As a fraction of the pane's width.

#pass blend=Alpha
void main() {
    vec2 size = 1.0 / fwidth(vUv);
    float radius = _Radius * size.x;
    vec2 beyond = (abs(vUv - 0.5) - 0.5) * size + radius;
    float inside = radius - length(max(beyond, 0.0));

    vec3 color = mix(texture(_Picture, gl_FragCoord.xy / _TargetSize).rgb, _Tint.rgb, _Tint.a);
    color = mix(color, _Frame.rgb, _Frame.a * (0.35 + 0.65 * vUv.y) * clamp(2.0 - inside, 0.0, 1.0));
    outColor = vec4(color, clamp(inside + 0.5, 0.0, 1.0)) * vColor;
}
