// Materials, their copies per renderer, and property blocks over them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::render;

namespace {

// Checks how a drawn value is found: a renderer's property block comes first, then its material,
// then the shader property's default. Property names map to stable ids, and both ways of naming a
// property reach the same slot. Renderers may share a material until one asks for its own, which
// replaces the shared one in that renderer alone. Most tests need only a Material; the renderer
// tests take an engine from the fixture.
TEST(ShaderTest, PropertyIdsAreStableAndNamed) {
    EXPECT_EQ(Shader::PropertyToID("_Color"), ShaderProperty::Color);
    EXPECT_EQ(Shader::PropertyToID("_MainTex"), ShaderProperty::MainTex);
    EXPECT_EQ(Shader::PropertyToID("_Outline"), ShaderProperty::Outline);
    // A name that was not known gets an id on first use, and later calls return the same one.
    const int a = Shader::PropertyToID("_SomethingNew");
    EXPECT_EQ(Shader::PropertyToID("_SomethingNew"), a);
    EXPECT_NE(Shader::PropertyToID("_SomethingElse"), a);
    EXPECT_EQ(Shader::PropertyName(a), "_SomethingNew");
    EXPECT_EQ(Shader::PropertyName(-1), "");
}

TEST(ShaderTest, UnknownShadersDrawAsToonWithOneWarning) {
    // The capture starts before the first material, because the single warning is logged then; the
    // second material with the same name stays silent.
    LogCapture log;
    Material m("Legacy/Diffuse");
    Material again("Legacy/Diffuse");
    EXPECT_EQ(m.shaderKind(), ShaderKind::Toon);
    // The asked name is kept although drawing falls back to Toon.
    EXPECT_EQ(m.shaderName(), "Legacy/Diffuse");
    EXPECT_EQ(log.Count("Legacy/Diffuse"), 1);
}

TEST(MaterialTest, QueuesAndDefaultsFollowTheShader) {
    struct Case {
        const char* shader;
        int queue;
        bool transparent;
    };
    // Expected queues: 2000 for the opaque shaders and 3000 for the blended ones.
    for (const Case c : {Case{"Toon", 2000, false}, Case{"Unlit", 2000, false}, Case{"UnlitTransparent", 3000, true},
                         Case{"Particles", 3000, true}, Case{"BlobShadow", 3000, true}}) {
        Material m(c.shader);
        EXPECT_EQ(m.renderQueue(), c.queue) << c.shader;
        EXPECT_EQ(m.isTransparent(), c.transparent) << c.shader;
    }
    Material m("Toon");
    m.SetRenderQueue(4000);
    // Transparency follows the queue and not only the shader: Toon counts as transparent once its
    // queue is 4000.
    EXPECT_TRUE(m.isTransparent());
    m.SetShader("Unlit");
    EXPECT_EQ(m.renderQueue(), 4000) << "a set queue survives a shader change";
    // -1 removes the set queue, so the value comes from the current shader again, which is Unlit
    // by now and gives 2000.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), 2000);

    // Nothing was set on this material, so these reads return the defaults.
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::clear());
    EXPECT_EQ(m.GetFloat("_Outline"), 0.0f);
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_LT(Material("BlobShadow").color().a, 1.0f) << "blob shadows default to a faint dark";
}

TEST(MaterialTest, ValuesByNameAndIdAreTheSame) {
    Material m;
    m.SetFloat("_Outline", 16.0f);
    EXPECT_EQ(m.GetFloat(ShaderProperty::Outline), 16.0f);
    m.SetColor(ShaderProperty::Color, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetColor("_Color"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetVector("_Color", vec4(1, 0, 0, 1));
    EXPECT_EQ(m.color(), Color::red()) << "colours and vectors share a slot";
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetMainTexture(tex);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    m.SetFloat("_MainTex", 1.0f);  // a new type replaces the old value
    // A slot holds one value of one type. Reading it as another type gives that type's default,
    // here no texture, instead of an error.
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(m.GetFloat("_MainTex"), 1.0f);
}

TEST(MaterialTest, PropertyBlockOverridesWithoutTouchingTheMaterial) {
    Material m;
    m.SetColor(Color::red());
    m.SetFloat("_Outline", 4.0f);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    // The Resolve calls do not write to either side, so the same material can be drawn with
    // different blocks.
    EXPECT_EQ(m.ResolveColor(ShaderProperty::Color, &block), Color::green());
    EXPECT_EQ(m.ResolveFloat(ShaderProperty::Outline, &block), 4.0f) << "unset in the block: the material's";
    EXPECT_EQ(m.ResolveColor(ShaderProperty::Color, nullptr), Color::red());
    EXPECT_EQ(m.color(), Color::red());
    // Neither the block nor the material sets an outline colour.
    EXPECT_EQ(m.ResolveColor(ShaderProperty::OutlineColor, &block), Color::white()) << "then the default";
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    // An empty block behaves like no block at all.
    EXPECT_EQ(m.ResolveColor(ShaderProperty::Color, &block), Color::red());
}

class RendererMaterials : public ::testing::Test {
protected:
    tw::test::TestEngine t;
    // Members are initialised in the order they are declared, so t must stay above r, which is
    // created through it.
    MeshRenderer* r = t.Create("r")->AddComponent<MeshRenderer>();
    MaterialPtr shared = Material::Create("Toon", Color::blue());
};

TEST_F(RendererMaterials, MaterialCopiesOnFirstUseOnly) {
    MeshRenderer* other = t.Create("other")->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    other->SetSharedMaterial(shared);
    // The first call copies the shared material and stores the copy in the renderer, so
    // sharedMaterial() returns that copy from then on.
    MaterialPtr own = r->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(r->material(), own) << "the copy is made once";
    EXPECT_EQ(r->sharedMaterial(), own);
    own->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::blue());
    // The other renderer still points at the original, which is also unchanged in colour.
    EXPECT_EQ(other->sharedMaterial(), shared);
    EXPECT_EQ(own->name, shared->name + " (Instance)");
}

TEST_F(RendererMaterials, AssignedMaterialIsUsedAsIs) {
    r->SetMaterial(shared);
    // SetMaterial hands the material over as the renderer's own, so no copy is made; a change to
    // it would also change shared.
    EXPECT_EQ(r->material(), shared);
    // Setting shared materials again makes every slot copy on the next request, even though all
    // three slots hold the same pointer.
    r->SetSharedMaterials({shared, shared, shared});
    std::vector<MaterialPtr> own = r->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], own[1]) << "each slot gets its own copy";
    for (const MaterialPtr& m : own) EXPECT_NE(m, shared);
    // The second call returns the same three copies.
    EXPECT_EQ(r->materials(), own);
}

TEST_F(RendererMaterials, PropertyBlockIsCopiedAndCleared) {
    MaterialPropertyBlock block;
    block.SetFloat("_Outline", 2.0f);
    r->SetPropertyBlock(block);
    // The renderer stored its own copy of the block, so this change does not reach it. To change a
    // drawn value, the block must be set again.
    block.SetFloat("_Outline", 9.0f);
    MaterialPropertyBlock out;
    r->GetPropertyBlock(out);
    EXPECT_EQ(out.GetFloat("_Outline"), 2.0f);
    EXPECT_TRUE(r->HasPropertyBlock());
    r->ClearPropertyBlock();
    EXPECT_FALSE(r->HasPropertyBlock());
    // Reading from a renderer without a block empties the target; out still held 2 from the read
    // above.
    r->GetPropertyBlock(out);
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(RendererMaterials, NoMaterialDrawsWithTheDefault) {
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    // Even with no material assigned, material() returns a usable one, so callers need no null
    // check.
    MaterialPtr m = r->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shaderKind(), ShaderKind::Toon);
}

}  // namespace
