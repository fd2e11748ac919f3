// Something that shines by itself: brightest where it faces the viewer.
uniform vec4 _Core, _Edge;
uniform vec3 _CameraPosition;

#pass
void main() {
    float facing = max(dot(normalize(vNormal), normalize(_CameraPosition - vPosition)), 0.0);
    outColor = mix(_Edge, _Core, facing * facing);
}
