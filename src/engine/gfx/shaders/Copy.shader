// A texture as it is.
uniform sampler2D _Picture;

#pass
void main() { outColor = texture(_Picture, vUv); }
