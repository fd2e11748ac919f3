// Turns the hue of the picture behind a mesh.
uniform sampler2D _GrabbedTexture;
uniform float _HueShift;  // In degrees: 120 takes red to green.

#pass tags=UseColorTexture,Hue depthWrite=false
void main() {
    vec4 behind = texture(_GrabbedTexture, gl_FragCoord.xy / _TargetSize);
    // A rotation about the axis of the greys.
    const vec3 axis = normalize(vec3(1));
    vec3 grey = axis * dot(axis, behind.rgb);
    float angle = radians(_HueShift);
    outColor = vec4(grey + (behind.rgb - grey) * cos(angle) + cross(axis, behind.rgb) * sin(angle), behind.a);
}
