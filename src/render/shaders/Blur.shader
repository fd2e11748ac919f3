// The steps of the mask blur and the mobile blurs, and their composition.
//
// KERNEL: three taps each way in place of two.
// USE_RAMP: the global "_MaskTexBlur" masks the blur too.
uniform sampler2D _Picture, _BlurTex, _MaskTex, _MaskTexBlur;
uniform float _BlurAmount;

// Measured in the coarser of source and target, so that steps down and steps up blur alike.
vec2 Reach() { return _BlurAmount * 0.5 / min(vec2(textureSize(_Picture, 0)), _TargetSize); }

vec4 Tap(vec2 offset) { return texture(_Picture, vUv + offset); }
vec4 Corners(vec2 d) { return Tap(d) + Tap(-d) + Tap(vec2(d.x, -d.y)) + Tap(vec2(-d.x, d.y)); }
vec4 Sides(vec2 d) { return Tap(vec2(d.x, 0)) + Tap(vec2(-d.x, 0)) + Tap(vec2(0, d.y)) + Tap(vec2(0, -d.y)); }

#pass  // A box step
void main() {
#ifdef KERNEL
    vec2 d = Reach() * 2.0;
    outColor = (Tap(vec2(0)) + Sides(d) + Corners(d)) / 9.0;
#else
    outColor = Corners(Reach()) / 4.0;
#endif
}

#pass  // A Gaussian step
void main() {
#ifdef KERNEL
    vec2 d = Reach() * 2.0;
    outColor = (Tap(vec2(0)) * 4.0 + Sides(d) * 2.0 + Corners(d)) / 16.0;
#else
    outColor = (Tap(vec2(0)) * 2.0 + Corners(Reach() * 1.5)) / 6.0;
#endif
}

#pass  // Sharp where the mask is black, blurred where it is white
void main() {
    float mask = texture(_MaskTex, vUv).r;
#ifdef USE_RAMP
    mask *= texture(_MaskTexBlur, vUv).r;
#endif
    outColor = mix(texture(_Picture, vUv), texture(_BlurTex, vUv), mask);
}
