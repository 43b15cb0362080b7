/*
 * Draws meshes and 2D lists through OpenGL, building GPU copies the first time something is drawn.
 * Init compiles the shader variants; after that a frame runs BeginFrame, any number of BeginPass,
 * Draw and EndPass rounds, Draw2D, EndFrame and Present. Passes without a target texture and the
 * 2D lists share one offscreen screen target, which Present copies to the window and ReadScreen
 * reads back. Impl caches GPU objects by address and remembers some GL state, so blend, depth
 * mask, culling and program changes have to go through its setters or keep its fields in step.
 */
#include "engine/render/GLBackend.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine::render {

namespace {

// ---- Shaders --------------------------------------------------------------------------------

const char* kVertex3D = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModelView;
uniform mat4 uProj;
uniform mat3 uNormalMat;  // model-view inverse transpose
uniform float uOutline;
uniform vec2 uViewportSize;
uniform vec4 uColor;
out vec3 vViewPos;
out vec3 vNormal;
out vec2 vUv;
TINT out vec4 vTint;  // the material's colour times the vertex colour
void main() {
    vec4 view = uModelView * vec4(aPos, 1.0);
#if defined(GEOM_BILLBOARD)
    vec3 normal = vec3(0.0, 0.0, -1.0);
    view.xy += aNormal.xy;
#elif defined(GEOM_RIBBON)
    vec3 normal = vec3(0.0, 0.0, -1.0);
    vec3 t = mat3(uModelView) * aNormal;
    float width = length(t);
    vec3 side = cross(t, vec3(0.0, 0.0, 1.0));
    float sideLen = length(side);
    side = sideLen > 1e-6 ? side / sideLen : vec3(0.0, 1.0, 0.0);
    view.xyz += side * (width * 0.5) * (aUv.y * 2.0 - 1.0);
#else
    vec3 normal = uNormalMat * aNormal;
#endif
    gl_Position = uProj * view;
#if defined(OUTLINE)
    vec2 dir = (uProj * vec4(normal, 0.0)).xy;
    float len = length(dir);
    if (len > 1e-6) gl_Position.xy += (dir / len) * (uOutline * 2.0 / uViewportSize) * gl_Position.w;
#endif
    vViewPos = view.xyz;
    vNormal = normal;
    vUv = aUv;
    vTint = uColor * aColor;
}
)";

// The tint is worked out per vertex so that a draw that only changes the material's colour leaves
// the fragment stage's uniforms alone; a mesh whose vertices carry no colour of their own passes it
// flat (TINT is "flat"), which spares the software rasteriser a smooth input per triangle.
const char* kFragment3D = R"(
in vec3 vViewPos;
in vec3 vNormal;
in vec2 vUv;
TINT in vec4 vTint;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform sampler2D uTex;
uniform int uHasTex;
uniform float uPaintOver;
uniform int uBlend;
uniform vec3 uLightDir;  // in camera space
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uOrtho;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float FogKeep() {
    if (uFog == 0) return 1.0;
    return clamp((uFogRange.y - vViewPos.z) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
}

void main() {
#if defined(FRAG_BLOB)
    float d = length(vUv * 2.0 - 1.0);
    float a = uColor.a * (1.0 - smoothstep(0.2, 1.0, d)) * FogKeep();
    fragColor = vec4(uColor.rgb, a);
#elif defined(FRAG_OUTLINE)
    fragColor = vec4(mix(uFogColor, uColor.rgb, FogKeep()), uBlend != 0 ? uColor.a : 1.0);
#else
#if defined(NO_TEX)
    vec4 albedo = vTint;  // untextured: no fetch per fragment
#else
    vec4 texel = texture(uTex, vUv);
    vec4 albedo = vTint * mix(texel, vec4(1.0), uPaintOver);
    albedo.rgb = mix(albedo.rgb, texel.rgb, texel.a * uPaintOver);
#endif
#if defined(FRAG_PARTICLE)
    if (uHasTex == 0) {
        float d = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
        albedo.a *= d * d * (3.0 - 2.0 * d);
    }
#endif
#if defined(FRAG_LIT)
    vec3 n = normalize(vNormal);
    float ndl = dot(n, -uLightDir);
    // Three soft bands: shade, half light, full light.
    float band = 0.5 * smoothstep(-0.06, 0.06, ndl) + 0.5 * smoothstep(0.42, 0.54, ndl);
    vec3 v = uOrtho != 0 ? vec3(0.0, 0.0, -1.0) : normalize(-vViewPos);
    float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = edge * edge * edge;
    vec3 c = albedo.rgb * mix(uAmbient, max(uAmbient, uLightColor), band);
    c += rim * 0.3 * mix(albedo.rgb, vec3(1.0), 0.6);
#else
    vec3 c = albedo.rgb;
#endif
    c += uEmission.rgb;
    fragColor = vec4(mix(uFogColor, c, FogKeep()), uBlend != 0 ? albedo.a : 1.0);
#endif
}
)";

// Maps pixels to clip space: on a screen 1000 wide, x 250 becomes 0.25 * 2 - 1 = -0.5. No vertical
// flip is needed, since both spaces grow upwards from the bottom left.
const char* kVertex2D = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Has no untextured variant: Bind supplies a white texel, and multiplying by it leaves the vertex
// colour as it is.
const char* kFragment2D = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// The values index the program tables in Impl and the name lists in FragDefine and GeomDefine, so
// a new kind needs its name at the same position. The counts stay last because they size the
// tables.
enum FragKind { kFragLit, kFragUnlit, kFragParticle, kFragBlob, kFragOutline, kFragCount };
enum GeomKind { kGeomMesh, kGeomBillboard, kGeomRibbon, kGeomCount };

const char* FragDefine(int f) {
    static const char* d[] = {"FRAG_LIT", "FRAG_UNLIT", "FRAG_PARTICLE", "FRAG_BLOB", "FRAG_OUTLINE"};
    return d[f];
}
const char* GeomDefine(int g) {
    static const char* d[] = {"GEOM_MESH", "GEOM_BILLBOARD", "GEOM_RIBBON"};
    return d[g];
}

// Returns 0 with the driver's log in error when compiling fails; the failed shader object is
// deleted here, so the caller has nothing to release.
GLuint CompileShader(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint LinkProgram(const std::string& vs, const std::string& fs, std::string& error) {
    GLuint v = CompileShader(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = CompileShader(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL keeps a deleted shader alive while it is attached, so the program still owns both, and
    // deleting the program later frees them too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// A location of -1 marks a uniform this variant does not have. GL silently ignores writes to -1,
// so the drawing code can set the same uniforms for each variant without asking which ones exist.
struct Program3D {
    GLuint id = 0;
    GLint modelView = -1, proj = -1, normalMat = -1, outline = -1, viewportSize = -1;
    GLint color = -1, emission = -1, tex = -1, hasTex = -1, blend = -1, paintOver = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, ortho = -1;
    GLint fog = -1, fogColor = -1, fogRange = -1;
    // Starts at 0 while BeginPass counts from 1, so the first use of a program fills in its pass
    // uniforms.
    uint64_t passStamp = 0;  // pass whose uniforms it holds
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool vertexColored = false;  // some vertex carries a colour other than white
    uint64_t version = 0;
    // Tells the mesh that was uploaded from a later one at the same address, without keeping it
    // alive.
    std::weak_ptr<Mesh> owner;
    // False with a matching version means this version was examined and cannot be drawn, so it is
    // not examined again until the version changes.
    bool valid = false;
    uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    std::weak_ptr<Texture2D> owner;
    // Filter and wrap as last given to GL, compared in Bind to notice a change that comes without
    // new pixels.
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    uint64_t lastUsed = 0;
};

// Colour and depth are renderbuffers, which can be drawn to, blitted and read back but not sampled
// by a shader.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

}  // namespace

struct GLBackend::Impl {
    // Combinations that Init skips, such as an outlined ribbon, keep id 0. Draw tests the id
    // before it picks a variant.
    Program3D programs[kFragCount][kGeomCount];
    Program3D untextured[kFragCount];  // lit and unlit meshes without a texture
    // Lit and unlit meshes whose vertices carry no colour: [f][0] textured, [f][1] untextured.
    Program3D flatTint[kFragCount][2];
    GLuint program2D = 0;
    GLint screen2D = -1, tex2D = -1;
    GLuint vao2D = 0, vbo2D = 0, ibo2D = 0;
    GLuint white = 0;

    // Keyed by raw address, which proves nothing about identity once an object dies; Upload and
    // Bind check the weak owner before they reuse an entry.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    std::unordered_map<const RenderTexture*, Target> targets;
    Target screen;
    ivec2 screenSize{0, 0};
    // Staging memory for interleaved vertices, kept between uploads so that a mesh that changes
    // often does not allocate each time.
    std::vector<float> scratch;
    // Names already logged for bad indices. Without it a broken mesh would write a line at each
    // new version; meshes that share a name share one line.
    std::unordered_set<std::string> reportedMeshes;

    PassInfo pass;
    uint64_t passStamp = 0;
    uint64_t frame = 0;
    bool inPass = false;

    // Cached fixed-function state.
    int blend = -1, depthWrite = -1, cull = -1;
    GLuint boundProgram = 0;

    void SetBlend(bool on) {
        // The cache starts at -1, which equals neither 0 nor 1, so the first call reaches GL
        // whatever state the context is in.
        if (blend == static_cast<int>(on)) return;
        blend = on;
        if (on) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75. With the colour factors it would stay at 0.5, and a transparent
            // target would end up too thin.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
    }
    // The mask also governs glClear: with depth writes off, a depth clear does nothing. Code that
    // clears therefore turns it on first.
    void SetDepthWrite(bool on) {
        if (depthWrite == static_cast<int>(on)) return;
        depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    // 0: none, 1: back faces, 2: front faces.
    void SetCull(int mode) {
        if (cull == mode) return;
        cull = mode;
        if (mode == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(mode == 1 ? GL_BACK : GL_FRONT);
        }
    }
    void UseProgram(GLuint p) {
        if (boundProgram == p) return;
        boundProgram = p;
        glUseProgram(p);
    }
    void ResetStateCache() {
        blend = depthWrite = cull = -1;
        boundProgram = 0;
    }

    // Makes the target fit the given size. When it already does, nothing is bound, so callers bind
    // the framebuffer themselves. Otherwise the same GL names get new storage, the old image is
    // lost, and the framebuffer stays bound with the scissor test off.
    bool EnsureTarget(Target& t, int w, int h) {
        if (t.fbo && t.width == w && t.height == h) return true;
        if (!t.fbo) {
            glGenFramebuffers(1, &t.fbo);
            glGenRenderbuffers(1, &t.color);
            glGenRenderbuffers(1, &t.depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        t.width = w;
        t.height = h;
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) Log::Error("Render target {}x{} could not be made", w, h);
        // A new target starts transparent black rather than undefined.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        // The mask is set past SetDepthWrite, so the cached value is written by hand. If it still
        // said off, a later SetDepthWrite(false) would be skipped and blended draws would write
        // depth.
        glDepthMask(GL_TRUE);
        depthWrite = 1;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return ok;
    }
    void DeleteTarget(Target& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteRenderbuffers(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        // Zeroed names make a second delete harmless and let EnsureTarget build the target afresh.
        t = Target{};
    }

    bool ReadFramebuffer(const Target& t, Image& out) {
        if (!t.fbo || t.width <= 0 || t.height <= 0) return false;
        out = Image(t.width, t.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
        // A row is four bytes per pixel and so a multiple of 4 at any width: GL adds no padding,
        // and the rows land tightly packed.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL returns the bottom row first; the flip puts the top row first.
        out.FlipVertically();
        return true;
    }

    // Returns the GPU copy of the mesh, rebuilt when the entry belongs to another mesh or the
    // version differs, or null if it cannot be drawn. Edited vertices are noticed by the version
    // alone, so a mesh changed in place needs a new version to show it.
    GpuMesh* Upload(const MeshPtr& mesh, GeometryMode geometry, BackendStats& stats) {
        GpuMesh& g = meshes[mesh.get()];
        g.lastUsed = frame;
        // Same control block and still alive: the very mesh uploaded before (an address can be
        // reused by a new mesh once the old one is gone). No lock(): no reference counting.
        const bool sameOwner = !g.owner.expired() && !g.owner.owner_before(mesh) && !mesh.owner_before(g.owner);
        if (sameOwner && g.version == mesh->version) return g.valid ? &g : nullptr;
        // Recorded before the checks below, so that an early return leaves this version marked as
        // not drawable.
        g.owner = mesh;
        g.version = mesh->version;
        g.valid = false;
        const Mesh& m = *mesh;
        const size_t n = m.positions.size();
        if (n == 0 || m.indices.empty()) return nullptr;
        // GL would fetch outside the vertex buffer for such an index. With 4 vertices the highest
        // allowed index is 3. The scan runs once per uploaded version, not per draw.
        for (uint32_t i : m.indices)
            if (i >= n) {
                if (reportedMeshes.insert(m.name).second)
                    Log::Error("Mesh \"{}\" has a triangle index past its {} vertices: not drawn", m.name, n);
                return nullptr;
            }
        std::vector<vec3> computedNormals;
        const vec3* normals = m.normals.size() == n ? m.normals.data() : nullptr;
        // Missing normals are worked out on a temporary copy, since the mesh is const here.
        // Billboards and ribbons are left out because their shaders read this attribute as a
        // corner offset or a ribbon direction, and computed normals would move the vertices.
        if (!normals && geometry == GeometryMode::Mesh) {
            Mesh tmp;
            tmp.positions = m.positions;
            tmp.indices = m.indices;
            tmp.RecalculateNormals();
            computedNormals = std::move(tmp.normals);
            normals = computedNormals.data();
        }
        // Optional arrays count only if they have one entry per vertex; otherwise defaults are
        // used, which also keeps the loop from reading past a shorter array.
        const bool hasUv = m.uvs.size() == n, hasColor = m.colors.size() == n;
        g.vertexColored = false;
        // Twelve floats per vertex: position 3, normal 3, uv 2, colour 4. The attribute offsets 0,
        // 3, 6 and 8 below and the stride have to match this order.
        scratch.resize(n * 12);
        float* v = scratch.data();
        for (size_t i = 0; i < n; ++i, v += 12) {
            const vec3& p = m.positions[i];
            const vec3 nn = normals ? normals[i] : vec3(0.0f, 1.0f, 0.0f);
            const vec2 uv = hasUv ? m.uvs[i] : vec2(0.0f);
            const Color c = hasColor ? m.colors[i] : Color::white();
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
            v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
            v[6] = uv.x, v[7] = uv.y;
            v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
            // One vertex that is not white rules out the flat tint variants, which take a whole
            // triangle's colour from a single vertex.
            if (c.r != 1.0f || c.g != 1.0f || c.b != 1.0f || c.a != 1.0f) g.vertexColored = true;
        }
        // The vertex array remembers the attribute layout and the buffers behind it, so this runs
        // once per mesh. Later uploads refill the same buffers and the layout stays valid.
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            const GLsizei stride = 12 * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(6 * sizeof(float)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(8 * sizeof(float)));
        } else {
            // Binding the vertex array brings its index buffer along, but the GL_ARRAY_BUFFER
            // binding is not part of it and has to be set again before the refill.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                     GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_DYNAMIC_DRAW);
        g.indexCount = static_cast<GLsizei>(m.indices.size());
        g.valid = true;
        ++stats.meshUploads;
        return &g;
    }

    // Binds the texture on the active unit and sends whatever changed since the last use. A
    // missing or empty texture, or one with fewer pixels than width times height, gets the white
    // texel instead, because GL would read past the end of a short array.
    GLuint Bind(const TexturePtr& tex, BackendStats& stats) {
        if (!tex || tex->width() <= 0 || tex->height() <= 0 ||
            tex->pixels().size() < static_cast<size_t>(tex->width()) * tex->height()) {
            glBindTexture(GL_TEXTURE_2D, white);
            return white;
        }
        GpuTexture& g = textures[tex.get()];
        g.lastUsed = frame;
        // Without this test a new texture at a reused address, with the same size and nothing
        // marked as changed, would show the old one's image.
        const bool sameOwner = !g.owner.expired() && g.owner.lock() == tex;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (!sameOwner || g.width != tex->width() || g.height != tex->height() || tex->needsFullUpload()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, tex->data());
            g.owner = tex;
            g.width = tex->width();
            g.height = tex->height();
            g.filter = tex->filter;
            g.wrap = tex->wrap;
            ApplySampler(tex->filter, tex->wrap);
            stats.texelsUploaded += static_cast<uint64_t>(g.width) * g.height;
            ++stats.textureUploads;
            tex->ClearDirty();
        } else if (!tex->dirtyRect().empty()) {
            const IntRect r = tex->dirtyRect();
            // The pointer stays at the start of the whole image, and these settings lead GL to the
            // rectangle. In a texture 256 wide, a rectangle at (10, 20) starts at texel 20 * 256 +
            // 10 = 5130.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, tex->width());
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            tex->data());
            // Unpack settings are global to the context; left in place they would shift the source
            // of the next full upload.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            stats.texelsUploaded += static_cast<uint64_t>(r.width) * r.height;
            ++stats.textureUploads;
            tex->ClearDirty();
        }
        // Catches a filter or wrap change on a texture whose pixels did not need a full upload.
        if (g.filter != tex->filter || g.wrap != tex->wrap) {
            g.filter = tex->filter;
            g.wrap = tex->wrap;
            ApplySampler(tex->filter, tex->wrap);
        }
        return g.id;
    }

    // Acts on the texture that is bound at the time. The minifying filter has to be set for a new
    // texture: GL's default expects mipmaps, and since level 0 is the one level uploaded here,
    // sampling would find the texture incomplete.
    static void ApplySampler(FilterMode filter, WrapMode wrap) {
        const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    }

    // The program has to be in use already, because glUniform writes to the current one. Uniform
    // values stay with their program, so once per pass is enough; the stamp says which pass they
    // came from.
    void SetPassUniforms(Program3D& p) {
        if (p.passStamp == passStamp) return;
        p.passStamp = passStamp;
        glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(pass.projection));
        glUniform2f(p.viewportSize, static_cast<float>(std::max(1, pass.viewport.width)),
                    static_cast<float>(std::max(1, pass.viewport.height)));
        // The shader lights in camera space, so the direction is turned by the view's rotation
        // part; as a direction it takes no translation.
        const vec3 lightInView = mat3(pass.view) * pass.lightDirection;
        glUniform3fv(p.lightDir, 1, glm::value_ptr(lightInView));
        glUniform3f(p.lightColor, pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
        glUniform3f(p.ambient, pass.ambient.r, pass.ambient.g, pass.ambient.b);
        glUniform1i(p.ortho, pass.orthographic ? 1 : 0);
        glUniform1i(p.fog, pass.fog ? 1 : 0);
        glUniform3f(p.fogColor, pass.fogColor.r, pass.fogColor.g, pass.fogColor.b);
        glUniform2f(p.fogRange, pass.fogStart, pass.fogEnd);
    }

    void DeleteAll() {
        for (auto& row : programs)
            for (Program3D& p : row)
                if (p.id) glDeleteProgram(p.id);
        for (Program3D& p : untextured)
            if (p.id) glDeleteProgram(p.id);
        for (auto& pair : flatTint)
            for (Program3D& p : pair)
                if (p.id) glDeleteProgram(p.id);
        if (program2D) glDeleteProgram(program2D);
        if (vao2D) glDeleteVertexArrays(1, &vao2D);
        if (vbo2D) glDeleteBuffers(1, &vbo2D);
        if (ibo2D) glDeleteBuffers(1, &ibo2D);
        if (white) glDeleteTextures(1, &white);
        for (auto& [k, g] : meshes) DeleteMesh(g);
        for (auto& [k, t] : textures)
            if (t.id) glDeleteTextures(1, &t.id);
        for (auto& [k, t] : targets) DeleteTarget(t);
        DeleteTarget(screen);
        meshes.clear();
        textures.clear();
        targets.clear();
    }
    static void DeleteMesh(GpuMesh& g) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
        g = GpuMesh{};
    }

    // Drops GPU copies of meshes and textures that no longer exist, and unused targets.
    void Evict() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            // A living mesh that goes undrawn for more than 600 frames loses its buffers as well;
            // the next draw finds no entry and uploads it again.
            if (it->second.owner.expired() || frame - it->second.lastUsed > 600) {
                DeleteMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            // The next Bind starts from an entry without an owner, which forces a full upload even
            // if the texture has no changed area.
            if (it->second.owner.expired() || frame - it->second.lastUsed > 600) {
                if (it->second.id) glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = targets.begin(); it != targets.end();) {
            // The image goes with the target: ReadTarget fails until a new pass has drawn into
            // that texture.
            if (frame - it->second.lastUsed > 600) {
                DeleteTarget(it->second);
                it = targets.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GLBackend::GLBackend() : impl_(std::make_unique<Impl>()) {}

GLBackend::~GLBackend() {
    // Deleting GL objects needs their context to be current. With abandoned_ set no GL call is
    // made at all, and the names are left alone.
    if (!abandoned_ && impl_) impl_->DeleteAll();
}

// Needs a current context. On failure error says which step or shader variant went wrong, and
// programs already linked stay in Impl until the destructor deletes them.
bool GLBackend::Init(std::string& error) {
    Impl& d = *impl_;
    // The version comes as ten times the major number plus the minor, so 3.3 is 33. OpenGL ES
    // reports its own numbers in the same form, hence the separate desktop test.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        error = "OpenGL 3.3 core is needed, the context gives " + std::to_string(epoxy_gl_version());
        return false;
    }
    // Walks fragment kind, geometry and tint, with one extra geometry step for the texture-free
    // mesh. After the skips, 19 programs are built: 12 for four fragment kinds on three
    // geometries, 1 outline, 2 untextured and 4 with flat tint.
    for (int f = 0; f < kFragCount; ++f)
        for (int g = 0; g < kGeomCount + 1; ++g)
            for (int flat = 0; flat < 2; ++flat) {
                const bool untextured = g == kGeomCount;  // the extra, texture-free mesh variant
                if (untextured && f != kFragLit && f != kFragUnlit) continue;
                if (f == kFragOutline && g != kGeomMesh) continue;
                if (flat && ((f != kFragLit && f != kFragUnlit) || (g != kGeomMesh && !untextured))) continue;
                // The #version line has to come before everything else in GLSL, so the shader
                // texts leave it out and it is put in front here together with the switches.
                std::string defines = std::string("#version 330 core\n#define ") + FragDefine(f) +
                                      " 1\n#define " + GeomDefine(untextured ? kGeomMesh : g) + " 1\n";
                if (f == kFragOutline) defines += "#define OUTLINE 1\n";
                if (untextured) defines += "#define NO_TEX 1\n";
                // Both stages receive the same switches, so vTint carries the same qualifier on
                // each side. A lit, untextured, flat variant gets FRAG_LIT, GEOM_MESH, NO_TEX and
                // an expanded TINT.
                defines += flat ? "#define TINT flat\n" : "#define TINT\n";
                std::string why;
                GLuint id = LinkProgram(defines + kVertex3D, defines + kFragment3D, why);
                if (!id) {
                    error = std::string("shader ") + FragDefine(f) + "/" +
                            (untextured ? "NO_TEX" : GeomDefine(g)) + (flat ? "/flat" : "") + ": " + why;
                    return false;
                }
                Program3D& p = flat         ? d.flatTint[f][untextured ? 1 : 0]
                               : untextured ? d.untextured[f]
                                            : d.programs[f][g];
                p.id = id;
                auto loc = [id](const char* n) { return glGetUniformLocation(id, n); };
                p.modelView = loc("uModelView");
                p.proj = loc("uProj");
                p.normalMat = loc("uNormalMat");
                p.outline = loc("uOutline");
                p.viewportSize = loc("uViewportSize");
                p.color = loc("uColor");
                p.emission = loc("uEmission");
                p.tex = loc("uTex");
                p.hasTex = loc("uHasTex");
                p.paintOver = loc("uPaintOver");
                p.blend = loc("uBlend");
                p.lightDir = loc("uLightDir");
                p.lightColor = loc("uLightColor");
                p.ambient = loc("uAmbient");
                p.ortho = loc("uOrtho");
                p.fog = loc("uFog");
                p.fogColor = loc("uFogColor");
                p.fogRange = loc("uFogRange");
                // The sampler is tied to texture unit 0 once and keeps that value; Draw makes unit
                // 0 active before it binds a texture.
                glUseProgram(id);
                glUniform1i(p.tex, 0);
            }
    {
        const std::string v = "#version 330 core\n";
        std::string why;
        d.program2D = LinkProgram(v + kVertex2D, v + kFragment2D, why);
        if (!d.program2D) {
            error = "2D shader: " + why;
            return false;
        }
        d.screen2D = glGetUniformLocation(d.program2D, "uScreen");
        d.tex2D = glGetUniformLocation(d.program2D, "uTex");
        glUseProgram(d.program2D);
        glUniform1i(d.tex2D, 0);
    }
    // The loops above switched programs without UseProgram. Going back to 0 makes GL agree with
    // boundProgram, which still holds 0.
    glUseProgram(0);

    glGenVertexArrays(1, &d.vao2D);
    glGenBuffers(1, &d.vbo2D);
    glGenBuffers(1, &d.ibo2D);
    glBindVertexArray(d.vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo2D);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo2D);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised on the way in, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    glGenTextures(1, &d.white);
    glBindTexture(GL_TEXTURE_2D, d.white);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    Impl::ApplySampler(FilterMode::Point, WrapMode::Repeat);

    glFrontFace(GL_CW);  // the engine's front faces are clockwise on screen
    // Equal depth passes, so of two surfaces at the same depth the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    // GL holds an error flag until it is read, so this single check covers the calls before it.
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL reported an error while setting up";
        return false;
    }
    return true;
}

void GLBackend::BeginFrame(ivec2 screenSize) {
    Impl& d = *impl_;
    ++d.frame;
    // A window of zero size still gets a target of one pixel, since an empty framebuffer could not
    // be complete.
    d.screenSize = glm::max(screenSize, ivec2(1));
    d.EnsureTarget(d.screen, d.screenSize.x, d.screenSize.y);
    d.screen.lastUsed = d.frame;
    glBindFramebuffer(GL_FRAMEBUFFER, d.screen.fbo);
    // glClear respects the scissor rectangle; with the test off the whole target turns black,
    // including parts that no camera covers.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, d.screenSize.x, d.screenSize.y);
    glClearColor(0, 0, 0, 1);
    d.SetDepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLBackend::BeginPass(const PassInfo& pass) {
    Impl& d = *impl_;
    d.pass = pass;
    // A new stamp makes each program's pass uniforms stale; they are sent again when Draw next
    // uses the program.
    ++d.passStamp;
    d.inPass = true;
    Target* t = &d.screen;
    if (pass.target) {
        t = &d.targets[pass.target];
        d.EnsureTarget(*t, pass.target->width(), pass.target->height());
        t->lastUsed = d.frame;
    } else if (!d.screen.fbo) {
        // Lets a pass run before any BeginFrame by making the screen target from the size the pass
        // gives.
        d.EnsureTarget(d.screen, std::max(1, pass.targetSize.x), std::max(1, pass.targetSize.y));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    const IntRect& v = pass.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    // The viewport does not limit glClear, but the scissor does. A camera on the left half
    // therefore clears its own half and leaves the right one as it was.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    GLbitfield clear = 0;
    if (pass.clear == CameraClearFlags::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (pass.clear == CameraClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT;
    }
    // CameraClearFlags::Nothing leaves clear at 0, so the colour and depth of earlier passes
    // remain. Otherwise depth writes are turned on first, because the last blended draw may have
    // switched them off.
    if (clear) {
        d.SetDepthWrite(true);
        glClear(clear);
    }
    glEnable(GL_DEPTH_TEST);
}

// Draws one item in the current pass: upload the mesh, choose the shader variant, send uniforms
// and texture, set the fixed state, draw, and for toon meshes draw once more as an outline.
// Outside a pass, or with a mesh that Upload rejects, nothing is drawn.
void GLBackend::Draw(const DrawItem& item) {
    Impl& d = *impl_;
    if (!d.inPass || !item.mesh || !item.meshHandle || !item.material) return;
    GpuMesh* g = d.Upload(*item.meshHandle, item.geometry, stats_);
    if (!g) return;
    const Material& m = *item.material;
    const ShaderKind kind = m.shaderKind();
    int frag = kFragLit;
    switch (kind) {
        case ShaderKind::Toon:
            frag = kFragLit;
            break;
        case ShaderKind::Unlit:
        case ShaderKind::UnlitTransparent:
            frag = kFragUnlit;
            break;
        case ShaderKind::Particles:
            frag = kFragParticle;
            break;
        case ShaderKind::BlobShadow:
            frag = kFragBlob;
            break;
    }
    const int geom = item.geometry == GeometryMode::Billboard ? kGeomBillboard
                     : item.geometry == GeometryMode::Ribbon  ? kGeomRibbon
                                                              : kGeomMesh;
    const TexturePtr tex = m.ResolveTexture(ShaderProperty::MainTex, item.block);
    // Begins with the general program and moves to a cheaper one where it gives the same picture.
    // An untextured lit mesh with white vertices goes from programs to untextured and ends at
    // flatTint[kFragLit][1]. Particles have no such variants, so their zero ids keep the general
    // program.
    Program3D* chosen = &d.programs[frag][geom];
    if (geom == kGeomMesh && !tex && d.untextured[frag].id) chosen = &d.untextured[frag];
    if (geom == kGeomMesh && !g->vertexColored && d.flatTint[frag][tex ? 0 : 1].id)
        chosen = &d.flatTint[frag][tex ? 0 : 1];
    Program3D& p = *chosen;
    if (!p.id) return;
    // Queue 2500 still draws opaque and writes depth; from 2501 on the item blends and leaves
    // depth alone.
    const bool blend = item.queue > 2500;
    d.UseProgram(p.id);
    d.SetPassUniforms(p);
    const mat4 modelView = d.pass.view * item.model;
    glUniformMatrix4fv(p.modelView, 1, GL_FALSE, glm::value_ptr(modelView));
    // The inverse transpose keeps normals at right angles to the surface under uneven scale:
    // stretching x by 2 halves the normal's x part. The length is not restored here; the lit
    // fragment code normalises.
    const mat3 normalMat = glm::transpose(glm::inverse(mat3(modelView)));
    glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    const Color color = m.ResolveColor(ShaderProperty::Color, item.block);
    const Color emission = m.ResolveColor(ShaderProperty::EmissionColor, item.block);
    glUniform4f(p.color, color.r, color.g, color.b, color.a);
    glUniform4f(p.emission, emission.r, emission.g, emission.b, emission.a);
    glActiveTexture(GL_TEXTURE0);
    d.Bind(tex, stats_);
    glUniform1i(p.hasTex, tex ? 1 : 0);
    // Variants without this uniform skip the material lookup. The value is clamped because the
    // shader uses it as a mixing weight.
    if (p.paintOver >= 0) glUniform1f(p.paintOver, std::clamp(m.ResolveFloat(ShaderProperty::PaintOver, item.block), 0.0f, 1.0f));
    glUniform1i(p.blend, blend ? 1 : 0);

    d.SetBlend(blend);
    // A blended surface that wrote depth would hide whatever is drawn behind it afterwards.
    d.SetDepthWrite(!blend);
    // Billboards, ribbons and blob shadows are drawn from both sides; other meshes lose their back
    // faces.
    d.SetCull(geom == kGeomMesh && kind != ShaderKind::BlobShadow ? 1 : 0);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;

    const float outline = kind == ShaderKind::Toon && geom == kGeomMesh
                              ? m.ResolveFloat(ShaderProperty::Outline, item.block)
                              : 0.0f;
    if (outline > 0.0f) {
        // The hull: back faces pushed out along the normals by a few pixels.
        Program3D& o = d.programs[kFragOutline][kGeomMesh];
        d.UseProgram(o.id);
        d.SetPassUniforms(o);
        glUniformMatrix4fv(o.modelView, 1, GL_FALSE, glm::value_ptr(modelView));
        glUniformMatrix3fv(o.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
        const Color oc = m.ResolveColor(ShaderProperty::OutlineColor, item.block);
        glUniform4f(o.color, oc.r, oc.g, oc.b, oc.a);
        glUniform1i(o.blend, blend ? 1 : 0);
        // Converts the width to pixels for this viewport, so the outline keeps its share of the
        // picture: a width of 4 gives 2 pixels at a height of 1920 and 1 pixel at 960. The vertex
        // shader multiplies by w, which cancels the perspective divide and keeps the width the
        // same at any distance.
        const float pixels = outline * 0.5f * static_cast<float>(d.pass.viewport.height) / 1920.0f;
        glUniform1f(o.outline, pixels);
        // With front faces culled, what remains of the hull lies behind the mesh and shows around
        // its silhouette; drawn whole, it would cover the mesh. The vertex array is still bound
        // from the first draw.
        d.SetCull(2);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
}

void GLBackend::EndPass() {
    Impl& d = *impl_;
    // From here until the next BeginPass, Draw ignores its items.
    d.inPass = false;
    glDisable(GL_SCISSOR_TEST);
    // Index buffer bindings are stored in the bound vertex array, so leaving a mesh's array bound
    // would let a later binding change that mesh.
    glBindVertexArray(0);
}

// Draws into the screen target on top of what the passes left there, in command order because
// depth testing is off. A single index past the vertices rejects the whole list before any GL
// state changes.
void GLBackend::Draw2D(const DrawList2D& list, ivec2 screenSize) {
    Impl& d = *impl_;
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return;
    const size_t nv = list.vertices.size();
    for (uint32_t i : list.indices)
        if (i >= nv) {
            Log::Error("2D draw list has an index past its {} vertices: not drawn", nv);
            return;
        }
    const ivec2 size = glm::max(screenSize, ivec2(1));
    glBindFramebuffer(GL_FRAMEBUFFER, d.screen.fbo);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    d.SetDepthWrite(false);
    d.SetCull(0);
    d.SetBlend(true);
    d.UseProgram(d.program2D);
    glUniform2f(d.screen2D, static_cast<float>(size.x), static_cast<float>(size.y));
    glBindVertexArray(d.vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo2D);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nv * sizeof(Vertex2D)), list.vertices.data(),
                 GL_STREAM_DRAW);
    // No bind is needed for the indices: vao2D carries ibo2D with it since Init.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    bool scissor = false;
    for (const DrawCmd2D& cmd : list.commands) {
        // DrawList2D::SetState adds a command as soon as the texture or clip changes, so one
        // without geometry is normal.
        if (cmd.indexCount == 0) continue;
        // The sum is made in size_t because 32 bits could wrap: 4294967290 + 6 would come out as 0
        // and pass the test.
        if (static_cast<size_t>(cmd.firstIndex) + cmd.indexCount > list.indices.size()) continue;
        if (cmd.clip) {
            const IntRect& r = cmd.clipRect;
            if (r.empty()) continue;
            // The flag follows GL's scissor switch, so neighbouring clipped commands change the
            // rectangle alone.
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(r.x, r.y, r.width, r.height);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        d.Bind(cmd.texture, stats_);
        // The last argument is a byte offset into the index buffer, not a pointer: firstIndex 6
        // means byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Turned back on because the 2D drawing above needed it off; the depth mask stays off until
    // something asks for it through SetDepthWrite.
    glEnable(GL_DEPTH_TEST);
}

void GLBackend::EndFrame() {
    Impl& d = *impl_;
    // Checking every 120 frames keeps the scan cheap. An idle entry therefore goes when it is
    // between 601 and 720 frames old.
    if (d.frame % 120 == 0) d.Evict();
}

void GLBackend::Present(ivec2 drawableSize) {
    Impl& d = *impl_;
    if (!d.screen.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.screen.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor would also cut the blit, leaving part of the window without the new image.
    glDisable(GL_SCISSOR_TEST);
    const ivec2 to = glm::max(drawableSize, ivec2(1));
    const bool same = to.x == d.screen.width && to.y == d.screen.height;
    // Equal sizes copy pixel for pixel, other sizes are smoothed. Colour alone is copied, since GL
    // refuses linear filtering when depth is included. Swapping the window's buffers is left to
    // the caller.
    glBlitFramebuffer(0, 0, d.screen.width, d.screen.height, 0, 0, to.x, to.y, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GLBackend::ReadScreen(Image& out) {
    return impl_->ReadFramebuffer(impl_->screen, out);
}

bool GLBackend::ReadTarget(const RenderTexture& target, Image& out) {
    auto it = impl_->targets.find(&target);
    if (it == impl_->targets.end()) return false;
    // A size that differs means the texture was resized after the last pass drew into it, so the
    // stored image no longer belongs to it and the read fails.
    if (it->second.width != target.width() || it->second.height != target.height()) return false;
    return impl_->ReadFramebuffer(it->second, out);
}

}  // namespace engine::render
