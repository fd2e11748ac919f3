// Ripples the picture behind a mesh, as hot air does. The ripples fade towards the edge of a quad.
uniform sampler2D _GrabbedTexture;
uniform float _Strength;  // The furthest shift, as a fraction of the picture's height.
uniform float _Time;

#pass tags=UseColorTexture,AirDistortion depthWrite=false
void main() {
    vec2 phase = vUv.yx * vec2(31, 19) - _Time * vec2(5, 3);
    vec2 fromMiddle = vUv * 2.0 - 1.0;
    float fade = max(1.0 - dot(fromMiddle, fromMiddle), 0.0);
    vec2 shift = sin(phase + sin(phase.yx)) * fade * _Strength * _TargetSize.y;
    outColor = texture(_GrabbedTexture, (gl_FragCoord.xy + shift) / _TargetSize);
}
