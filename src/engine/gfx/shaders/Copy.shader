// A texture as it is.
uniform sampler2D _MainTex;

#pass
void main() { outColor = texture(_MainTex, vUv); }
