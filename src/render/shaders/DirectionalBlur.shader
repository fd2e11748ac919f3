// A bell-shaped blur, across in pass 0 and upwards in pass 1.
uniform sampler2D _Picture;
uniform float _Spread;  // 0 blurs over nine texels; 1 takes the same taps twice as far out.

// The weights are 1 8 28 56 70 56 28 8 1. A filtered tap between two texels reads both in their proportion.
vec4 Blur(vec2 direction) {
    vec2 texel = direction * (1.0 + _Spread) / vec2(textureSize(_Picture, 0));
    vec2 inner = texel * (1.0 + 28.0 / 84.0), outer = texel * (3.0 + 1.0 / 9.0);
    return (texture(_Picture, vUv) * 70.0
        + (texture(_Picture, vUv - inner) + texture(_Picture, vUv + inner)) * 84.0
        + (texture(_Picture, vUv - outer) + texture(_Picture, vUv + outer)) * 9.0) / 256.0;
}

#pass
void main() { outColor = Blur(vec2(1, 0)); }

#pass
void main() { outColor = Blur(vec2(0, 1)); }
