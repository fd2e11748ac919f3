// What the quads of the user interface are drawn with, unless they bring a material.
uniform sampler2D _Picture;

#pass blend=Alpha
void main() { outColor = texture(_Picture, vUv) * vColor; }
