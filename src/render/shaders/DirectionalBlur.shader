// A bell-shaped blur, across in pass 0 and upwards in pass 1.
uniform sampler2D _Picture;
uniform float _Spread;  // 0 blurs as the binomial 1 8 28 56 70 56 28 8 1 does; 1 makes the bell twice as wide.

// A Gaussian whose width grows with the spread, over the eight texels on either side. Every texel counts
// with its own weight: a filtered tap between two neighbours reads both in their proportion, so four taps
// each way take all sixteen. A fixed count keeps the loop unrolled, which the software rasteriser runs several
// times as fast as one of varying length. Beyond a spread of 1 the bell is cut off at the eighth texel.
const float kNarrowest = 1.41421356;  // the binomial's width
const int kPairs = 4;

vec4 Blur(vec2 direction) {
    float width = kNarrowest * (1.0 + max(_Spread, 0.0));
    vec2 texel = direction / vec2(textureSize(_Picture, 0));
    // Texel k weighs r^(k*k): from one texel to the next its weight shrinks by r^(2k+1).
    float r = exp(-0.5 / (width * width)), rr = r * r;
    float weight = 1.0, shrink = r, total = 1.0;
    vec4 sum = textureLod(_Picture, vUv, 0.0);
    for (int i = 0; i < kPairs; ++i) {
        float near = weight * shrink;
        shrink *= rr;
        float far = near * shrink;
        shrink *= rr;
        weight = far;
        vec2 offset = texel * (float(2 * i + 1) + far / (near + far));
        sum += (textureLod(_Picture, vUv - offset, 0.0) + textureLod(_Picture, vUv + offset, 0.0)) * (near + far);
        total += 2.0 * (near + far);
    }
    return sum / total;
}

#pass
void main() { outColor = Blur(vec2(1, 0)); }

#pass
void main() { outColor = Blur(vec2(0, 1)); }
