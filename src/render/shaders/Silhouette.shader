// For hidden units: both passes draw only where something nearer is in the way.
uniform vec4 _Color, _RimColor;
uniform vec3 _CameraPosition;

#pass blend=Alpha depthTest=Greater depthWrite=false  // The shape, in one colour
void main() { outColor = _Color; }

#pass blend=Add depthTest=Greater depthWrite=false  // A bright rim round it
void main() {
    float edge = 1.0 - abs(dot(normalize(vNormal), normalize(_CameraPosition - vPosition)));
    outColor = vec4(_RimColor.rgb, _RimColor.a * edge * edge);
}
