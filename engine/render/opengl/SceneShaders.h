// SceneShaders: the GLSL bodies of the scene renderer's programs (meshes, sky,
// projections, billboards), written in the subset OpenGL ES 3.0 accepts.
// Only the scene renderer's pass files include it.
#pragma once

namespace engine::scene_shaders {

// Fog shared by every program that draws into the world; mode 0 is no fog, 1
// linear, 2 exponential, 3 exponential squared. A software GPU runs every branch
// of a shader for every pixel, so the mesh programs are built with the mode
// defined as FOG_MODE (the compiler drops the other branches); the others read
// it from a uniform.
inline constexpr const char* kFog = R"(
#ifndef FOG_MODE
uniform int u_fogMode;
#define FOG_MODE u_fogMode
#endif
uniform vec3 u_fogParams;  // start, end, density
uniform vec3 u_fogColor;
float FogFactor(float d) {
    if (FOG_MODE == 1) return clamp((d - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
    if (FOG_MODE == 2) return 1.0 - exp(-u_fogParams.z * d);
    if (FOG_MODE == 3) { float x = u_fogParams.z * d; return 1.0 - exp(-x * x); }
    return 0.0;
}
)";

// The lit colour's shoulder: up to the knee a colour is as lit, above it each
// channel bends towards 1 without reaching it, so a white truck under the
// headlight and the street lamps keeps its shading instead of turning into a flat
// block, and a cyan bus stays cyan. Lights also fall off with the square of
// their distance inside their range (LightFalloff), not only at its end.
inline constexpr const char* kToneMap = R"(
vec3 Shoulder(vec3 c) {
    const float knee = 0.8;
    vec3 over = max(c - vec3(knee), vec3(0.0));
    return min(c, vec3(knee)) + over / (vec3(1.0) + over * (1.0 / (1.0 - knee)));
}
float LightFalloff(float x) {
    float w = clamp(1.0 - x, 0.0, 1.0);
    return w * w / (1.0 + 4.0 * x);
}
)";

// Normals under a rotation and a (possibly uneven) scale: the inverse transpose
// of rotation x scale is the matrix itself divided by the squared scales, which
// costs three dot products instead of a matrix inverse per vertex.
inline constexpr const char* kNormal = R"(
vec3 NormalToWorld(mat4 m, vec3 n) {
    mat3 r = mat3(m);
    vec3 s2 = vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2]));
    return r * (n / max(s2, vec3(1e-8)));
}
)";

// Each instance's placement: the four columns of its model matrix.
inline constexpr const char* kModelInputs = R"(
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
mat4 Model() { return mat4(i_model0, i_model1, i_model2, i_model3); }
)";

// The mesh programs come in variants: TEXTURED samples the material's texture,
// SHADOWS looks the sun up in its shadow map, GLOSSY adds the lights' highlights
// (a wet road; only calls of shiny surfaces pay for them). Without them the vertices hand the
// finished colour to the pixels, which only add the fog: the fewer values a
// triangle carries, the less a software GPU spends setting it up and filling it.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 11) in float a_paint;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_emission;
layout(location = 10) in vec4 i_texST;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform int u_lit;
uniform vec3 u_sunDir;  // towards the sun
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
// The lamps that reach this call's instances and light their layers, chosen on the
// processor: a software GPU runs every turn of the loop for every vertex.
uniform int u_lightCount;
uniform vec4 u_lightPos[8];    // position, 1 / range
uniform vec4 u_lightColor[8];  // colour times intensity
uniform vec4 u_lightDir[8];    // spot axis, cosine of the half angle (-2: a point light)
uniform uint u_sunMask;
out vec4 v_color;  // lit colour (without the shadowed sunlight) and alpha
#ifdef TEXTURED
out vec3 v_emission;
out vec2 v_uv;
#endif
#ifdef SHADOWS
uniform mat4 u_shadowMatrix;   // world to the sun's shadow map, in [0, 1]
uniform float u_shadowOffset;  // how far along its normal a surface looks itself up
out vec3 v_sun;
out vec4 v_shadow;
#endif
out float v_dist;
#ifdef GLOSSY
// The wet road's highlight of a light: the half vector's cosine to the 24th power, by
// squaring (a software GPU's pow is an exponential and a logarithm per vertex and light).
float Highlight(vec3 n, vec3 l, vec3 toEye) {
    float x = max(dot(n, normalize(l + toEye)), 0.0);
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    return x8 * x8 * x8;
}
#endif
void main() {
    mat4 model = Model();
    vec4 world = model * vec4(a_position, 1.0);
    gl_Position = u_viewProj * world;
    vec4 tinted = a_color * i_color;
    vec3 base = mix(tinted.rgb, a_color.rgb, a_paint);
    v_dist = length(world.xyz - u_cameraPos);
    // The emission's alpha carries the object's layer, whether it takes shadows and,
    // from bit 7 on, how shiny it is (0 to 7: a wet road).
    int code = int(i_emission.a + 0.5);
#ifdef GLOSSY
    float shine = float(code >> 7) / 7.0;
#endif
    code = code & 127;
    uint layerBit = 1u << uint(code >> 1);
    vec3 light = vec3(1.0);
    vec3 sun = vec3(0.0);
    vec3 n = vec3(0.0);
    vec3 gloss = vec3(0.0);
    if (u_lit == 1) {
        n = normalize(NormalToWorld(model, a_normal));
#ifdef GLOSSY
        vec3 toEye = normalize(u_cameraPos - world.xyz);
#endif
        if ((u_sunMask & layerBit) != 0u) {
            sun = u_sunColor * max(dot(n, u_sunDir), 0.0);
#ifdef GLOSSY
            gloss = u_sunColor * Highlight(n, u_sunDir, toEye);
#endif
        }
        light = u_ambient;
        // The loop keeps its continue: without one the compiler unrolls it to the arrays'
        // eight turns, and llvmpipe then runs all eight whatever u_lightCount says.
        for (int i = 0; i < u_lightCount; ++i) {
            vec3 d = u_lightPos[i].xyz - world.xyz;
            float dist = length(d);
            float x = dist * u_lightPos[i].w;
            if (x >= 1.0) continue;  // out of its range: LightFalloff is 0
            vec3 l = d / max(dist, 1e-4);
            float att = LightFalloff(x);
            if (u_lightDir[i].w > -1.5) {
                float c = dot(-l, u_lightDir[i].xyz);
                att *= smoothstep(u_lightDir[i].w, mix(u_lightDir[i].w, 1.0, 0.3), c);
            }
            light += u_lightColor[i].rgb * att * max(dot(n, l), 0.0);
#ifdef GLOSSY
            gloss += u_lightColor[i].rgb * att * Highlight(n, l, toEye);
#endif
        }
#ifdef GLOSSY
        gloss *= shine;
#endif
    }
#ifdef SHADOWS
    v_sun = base * sun;
    // Looked up a little off the surface, so that it does not shadow itself where the
    // sunlight grazes it.
    v_shadow = (code & 1) == 1 ? u_shadowMatrix * vec4(world.xyz + n * u_shadowOffset, 1.0)
                               : vec4(0.0, 0.0, -1.0, 1.0);
    vec3 lit = base * light + gloss;
#else
    vec3 lit = base * (light + sun) + gloss;
    if (u_lit == 1) lit = Shoulder(lit);
#endif
#ifdef TEXTURED
    v_emission = i_emission.rgb;
    v_uv = a_uv * i_texST.xy + i_texST.zw;
    v_color = vec4(lit, tinted.a);
#else
    v_color = vec4(lit + i_emission.rgb, tinted.a);
#endif
}
)";

// Glows are added onto the scene: drawn with a black fog colour, the fog dims
// them instead of tinting them.
inline constexpr const char* kMeshFragment = R"(
in vec4 v_color;
#ifdef TEXTURED
in vec3 v_emission;
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
#ifdef SHADOWS
in vec3 v_sun;
in vec4 v_shadow;
uniform highp sampler2DShadow u_shadowMap;
// How much sunlight reaches the point: one filtered tap of the shadow map, which
// blends the four nearest texels' answers, so the edges are a texel soft. More
// taps cost a software GPU more than the rest of the pixel.
float SunVisibility() {
    vec3 p = v_shadow.xyz / v_shadow.w;
    if (p.z < 0.0 || p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    return texture(u_shadowMap, p);
}
#endif
in float v_dist;
out vec4 o_color;
void main() {
    vec3 rgb = v_color.rgb;
    float alpha = v_color.a;
#ifdef SHADOWS
    // Only lit surfaces facing the sun carry sunlight, and only they are bent here:
    // unlit ones keep their colour as it is.
    rgb += v_sun * SunVisibility();
    rgb = mix(rgb, Shoulder(rgb), step(1e-6, v_sun.r + v_sun.g + v_sun.b));
#endif
#ifdef TEXTURED
    vec4 t = texture(u_tex, v_uv);
    rgb = rgb * t.rgb + v_emission;
    alpha *= t.a;
#endif
    o_color = vec4(mix(rgb, u_fogColor, FogFactor(v_dist)), alpha);
}
)";

// The sky: a dome of directions around the eye whose corners take the gradient's
// colour, so the pixels only blend between them. Drawn at the far plane (z = w)
// after the opaque surfaces, where they left the depth clear.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_dir;
uniform mat4 u_viewProj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
out vec3 v_color;
void main() {
    float y = a_dir.y;
    v_color = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.6)) : mix(u_horizon, u_ground, clamp(-y * 8.0, 0.0, 1.0));
    vec4 p = u_viewProj * vec4(a_dir, 0.0);
    gl_Position = p.xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color, 1.0);
}
)";

// Shadow casters: depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProj;
void main() {
    gl_Position = u_viewProj * (Model() * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 o_color;
void main() {
    o_color = vec4(1.0);
}
)";

// Projective texturing: the projector's clip coordinates are linear in the
// world position, so they are worked out per vertex and divided per fragment.
inline constexpr const char* kProjectorVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform mat4 u_projViewProj;
uniform vec3 u_projPos;
uniform vec4 u_projAxis;  // forward, 1 / far plane
out vec4 v_proj;
out float v_shade;
out float v_depth;
void main() {
    mat4 model = Model();
    vec4 world = model * vec4(a_position, 1.0);
    v_proj = u_projViewProj * world;
    vec3 toProjector = normalize(u_projPos - world.xyz);
    // Surfaces turned away take nothing; the rest take nearly all of it, even the
    // road far ahead that a low lamp's beam only grazes.
    float facing = clamp(dot(normalize(NormalToWorld(model, a_normal)), toProjector) * 8.0, 0.0, 1.0);
    v_shade = facing * (1.0 - FogFactor(length(world.xyz - u_cameraPos)));
    v_depth = dot(world.xyz - u_projPos, u_projAxis.xyz) * u_projAxis.w;
    gl_Position = u_viewProj * world;
#ifndef GL_ES
    // The receivers are cut to the projector's frustum before they are filled: only
    // the pool itself is shaded, not the whole road and car around it (the fragment
    // shader's test stays for where clip distances do not exist).
    gl_ClipDistance[0] = v_proj.w + v_proj.x;
    gl_ClipDistance[1] = v_proj.w - v_proj.x;
    gl_ClipDistance[2] = v_proj.w + v_proj.y;
    gl_ClipDistance[3] = v_proj.w - v_proj.y;
    gl_ClipDistance[4] = v_proj.w + v_proj.z;
    gl_ClipDistance[5] = v_proj.w - v_proj.z;
#endif
}
)";

inline constexpr const char* kProjectorFragment = R"(
in vec4 v_proj;
in float v_shade;
in float v_depth;
uniform vec4 u_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    if (v_proj.w <= 0.0 || v_shade <= 0.0) discard;
    vec3 ndc = v_proj.xyz / v_proj.w;
    if (abs(ndc.x) > 1.0 || abs(ndc.y) > 1.0 || abs(ndc.z) > 1.0) discard;
    vec4 t = texture(u_tex, ndc.xy * 0.5 + 0.5);
    float fade = 1.0 - smoothstep(0.5, 1.0, v_depth);
    o_color = vec4(u_color.rgb * t.rgb * t.a * v_shade * fade, 1.0);
}
)";

inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_positionSize;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec4 i_velocityStretch;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_camRight;
uniform vec3 u_camUp;
out vec2 v_uv;
out vec4 v_color;
out float v_dist;
void main() {
    vec3 center = i_positionSize.xyz;
    float size = i_positionSize.w;
    vec3 offset;
    if (i_velocityStretch.w > 0.0) {
        // A streak along the velocity, turned to face the camera as far as it can.
        vec3 vel = i_velocityStretch.xyz;
        float speed = length(vel);
        vec3 axis = speed > 1e-4 ? vel / speed : u_camUp;
        vec3 side = cross(axis, normalize(u_cameraPos - center));
        float sl = length(side);
        side = sl > 1e-4 ? side / sl : u_camRight;
        offset = side * a_corner.x * size + axis * a_corner.y * (size + speed * i_velocityStretch.w);
    } else {
        offset = (u_camRight * a_corner.x + u_camUp * a_corner.y) * size;
    }
    vec3 world = center + offset;
    v_uv = a_corner + 0.5;
    v_color = i_color;
    v_dist = length(world - u_cameraPos);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Built with POINT_SPRITE for the points below, which take their place in the
// texture from the point itself.
inline constexpr const char* kBillboardFragment = R"(
#ifdef POINT_SPRITE
#define SPRITE_UV gl_PointCoord
#else
in vec2 v_uv;
#define SPRITE_UV v_uv
#endif
in vec4 v_color;
in float v_dist;
uniform sampler2D u_tex;
out vec4 o_color;
// Additive sprites are drawn with a black fog colour: the fog dims them.
void main() {
    vec4 c = texture(u_tex, SPRITE_UV) * v_color;
    o_color = vec4(mix(c.rgb, u_fogColor, FogFactor(v_dist)), c.a);
}
)";

// Small round sprites (far snowflakes, sparks) as points: one corner each instead of
// four and one square to set up instead of two triangles. A sprite facing the camera
// is a square on the screen anyway, as wide as its size over its depth.
inline constexpr const char* kPointSpriteVertex = R"(
layout(location = 1) in vec4 i_positionSize;
layout(location = 2) in vec4 i_color;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform float u_pixelsPerUnit;  // at a depth of one unit
out vec4 v_color;
out float v_dist;
void main() {
    gl_Position = u_viewProj * vec4(i_positionSize.xyz, 1.0);
    gl_PointSize = i_positionSize.w * u_pixelsPerUnit / max(gl_Position.w, 1e-3);
    v_color = i_color;
    v_dist = length(i_positionSize.xyz - u_cameraPos);
}
)";

// The anti-aliasing filter over the finished picture: a triangle covering the
// window. Each pixel reads itself and its four neighbours, texel by texel (no
// filtering: a software GPU's filtered tap costs four reads and their weights).
// Where the brightness steps, the pixel is blended towards the neighbour across the
// edge by how much it stands out of its neighbours' mean: the corners of a stair
// step stand out most and are softened most, a straight edge on the pixel grid stays
// as it is. Flat areas keep their pixel (no blur of the road's texture). Built with
// EDGE_BLUR, the picture then streaks towards its edges by u_blur (a sense of
// speed): four filtered taps towards the centre, further apart the further out.
inline constexpr const char* kPostVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPostFragment = R"(
uniform sampler2D u_tex;
#ifdef EDGE_BLUR
uniform float u_blur;
#endif
out vec4 o_color;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(u_tex, 0) - ivec2(1);
    vec3 m = texelFetch(u_tex, p, 0).rgb;
    vec3 n = texelFetch(u_tex, min(p + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(u_tex, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(u_tex, min(p + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(u_tex, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    float range = hi - lo;
    // An edge along x changes the brightness along y, and the other way round.
    bool alongX = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 a = alongX ? n : e;
    vec3 b = alongX ? s : w;
    float la = alongX ? ln : le;
    float lb = alongX ? ls : lw;
    vec3 across = abs(la - lm) >= abs(lb - lm) ? a : b;
    float standsOut = clamp(abs((ln + ls + le + lw) * 0.25 - lm) / max(range, 1e-4), 0.0, 1.0);
    float k = smoothstep(0.0, 1.0, standsOut);
    float blend = range < max(0.04, hi * 0.1) ? 0.0 : min(k * k * 0.75, 0.5);
    vec3 colour = mix(m, across, blend);
#ifdef EDGE_BLUR
    vec2 size = vec2(textureSize(u_tex, 0));
    vec2 uv = gl_FragCoord.xy / size;
    vec2 out_ = uv - vec2(0.5);
    float reach = u_blur * smoothstep(0.3, 0.75, length(out_ * vec2(size.x / size.y, 1.0)));
    vec2 step_ = out_ * (0.03 * reach);
    vec3 sum = colour;
    for (int i = 1; i <= 4; ++i)
        sum += texture(u_tex, uv - step_ * float(i)).rgb;
    colour = sum * 0.2;
#endif
    o_color = vec4(colour, 1.0);
}
)";

}  // namespace engine::scene_shaders
