// The five passes of the bloom. The levels hold linear light: as it is, or with _USE_RGBM as a colour times
// its fourth channel.
uniform sampler2D _BloomTex;   // The input of each pass.
uniform sampler2D _BloomTemp;  // The next coarser level, and in the end the finished glow.
uniform vec2 _Offset;          // A texel of the input, on the way down.
uniform float _BlurAmount;     // The coarser level's share, on the way up.
uniform vec4 _BloomColor;
uniform vec4 _BloomData;       // threshold, threshold - knee, 2 knee, 1 / (4 knee)

#ifdef _USE_RGBM
const float kBrightest = 4.0;

vec4 Encode(vec3 light) {
    light /= kBrightest;
    // The filter treats colour and factor apart, and errs where the factor changes. The floor keeps it
    // from changing among the faint values, where that would show most.
    float factor = ceil(max(max(light.r, light.g), max(light.b, 0.03)) * 255.0) / 255.0;
    return vec4(light / factor, factor);
}
vec3 Decode(vec4 texel) { return texel.rgb * texel.a * kBrightest; }
#else
vec4 Encode(vec3 light) { return vec4(light, 1); }
vec3 Decode(vec4 texel) { return texel.rgb; }
#endif

vec3 Around(sampler2D level, vec2 uv, vec2 d) {
    return (Decode(texture(level, uv + d)) + Decode(texture(level, uv + vec2(d.x, -d.y)))
          + Decode(texture(level, uv - d)) + Decode(texture(level, uv + vec2(-d.x, d.y)))) / 4.0;
}

#pass  // What is above the threshold, into the first level
void main() {
    vec3 gamma = texture(_BloomTex, vUv).rgb;
    vec3 light = mix(gamma / 12.92, pow((gamma + 0.055) / 1.055, vec3(2.4)), step(0.04045, gamma));
    float brightness = max(max(light.r, light.g), light.b);
    float intoKnee = clamp(brightness - _BloomData.y, 0.0, _BloomData.z);
    float excess = max(intoKnee * intoKnee * _BloomData.w, brightness - _BloomData.x);
    outColor = Encode(light * excess / max(brightness, 0.0001));
}

#pass  // Down
void main() {
#ifdef _USE_RGBM
    // The edges are still hard here, and the filter would lose light on them. So each texel is read alone.
    vec2 d = _Offset, across = vec2(d.x, -d.y);
    outColor = Encode((Around(_BloomTex, vUv + d, d / 2.0) + Around(_BloomTex, vUv + across, d / 2.0)
                     + Around(_BloomTex, vUv - d, d / 2.0) + Around(_BloomTex, vUv - across, d / 2.0)) / 4.0);
#else
    outColor = Encode(Around(_BloomTex, vUv, _Offset));
#endif
}

#pass  // Up
void main() {
    vec3 coarser = Around(_BloomTemp, vUv, 0.5 / vec2(textureSize(_BloomTemp, 0)));
    outColor = Encode(mix(Decode(texture(_BloomTex, vUv)), coarser, _BlurAmount));
}

#pass  // The picture with its glow
void main() {
    vec4 picture = texture(_BloomTex, vUv);
    vec3 glow = Decode(texture(_BloomTemp, vUv)) * _BloomColor.rgb;
    // This runs for every pixel of the screen, so a square and its root stand in for the sRGB curve.
    outColor = vec4(sqrt(picture.rgb * picture.rgb + glow), picture.a);
}

#pass  // A plain copy
void main() { outColor = texture(_BloomTex, vUv); }
