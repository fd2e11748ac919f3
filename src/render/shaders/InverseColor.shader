// Inverts the picture behind a mesh.
uniform sampler2D _GrabbedTexture;

#pass tags=UseColorTexture,InverseColor depthWrite=false
void main() {
    vec4 behind = texture(_GrabbedTexture, gl_FragCoord.xy / _TargetSize);
    outColor = vec4(1.0 - behind.rgb, behind.a);
}
