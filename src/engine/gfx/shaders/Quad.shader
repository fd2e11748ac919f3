// What the quads of the user interface are drawn with, unless they bring a material.
uniform sampler2D _MainTex;

#pass blend=Alpha
void main() { outColor = texture(_MainTex, vUv) * vColor; }
