// A texture times a colour, whatever the light.
uniform sampler2D _Picture;
uniform vec4 _Color;

#pass blend=Alpha
void main() { outColor = texture(_Picture, vUv) * _Color; }
