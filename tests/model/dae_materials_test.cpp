// COLLADA images, effects and materials as the models' meshes receive them: texture paths,
// sampler modes, shading models, colours, shared effects, and items missing their parts.
#include "dae_fixtures.h"
#include "ox/effect3d.h"
#include "ox/texture.h"
#include "p3d_fixtures.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

// One effect "fx" (image "img" from the path, a surface and a sampler with the given modes,
// the technique body), materials Wood and Oak of it, and a triangle bound to each.
std::string EffectDocument(const std::string& technique, const std::string& samplerModes = "",
                           const std::string& imagePath = "wood.png")
{
    // The texture is reached through a chain of names: material, effect "fx", the technique's
    // texture "samp", its source "surf", the surface's image "img", and the path. Both nodes
    // instance the same geometry and differ in the material bound to "m0", so the model has two
    // records, Wood first and Oak second.
    return Collada("<library_images><image id=\"img\"><init_from>" + imagePath +
                   "</init_from></image></library_images>"
                   "<library_effects><effect id=\"fx\"><profile_COMMON>"
                   "<newparam sid=\"surf\"><surface type=\"2D\"><init_from>img</init_from></surface></newparam>"
                   "<newparam sid=\"samp\"><sampler2D><source>surf</source>" +
                   samplerModes + "</sampler2D></newparam><technique sid=\"common\">" + technique +
                   "</technique></profile_COMMON></effect></library_effects>"
                   "<library_materials><material id=\"Wood\"><instance_effect url=\"#fx\"/></material>"
                   "<material id=\"Oak\"><instance_effect url=\"#fx\"/></material></library_materials>"
                   "<library_geometries>" +
                   TriangleGeometry() + "</library_geometries>" +
                   Scene(Node("A", Instance("geometry", "g", "Wood")) + Node("B", Instance("geometry", "g", "Oak"))));
}

// Null when the record has no effect or one of another kind. The result shares ownership, so it
// stays valid after a temporary list of records is gone.
std::shared_ptr<T3dEffect> EffectOf(const TModelMeshData& record)
{
    return std::dynamic_pointer_cast<T3dEffect>(record.effect);
}

class DaeMaterialsTest : public ::testing::Test
{
protected:
    TAssetManager mManager;
    // Files have to be added before ReadDae runs, since the reader resolves the textures while it
    // is being constructed.
    TMemoryFiles mFiles;
};

TEST_F(DaeMaterialsTest, ImagesAreLookedUpByFileNameInTheTexturesFolder)
{
    // The same picture is stored under both paths, so the texture's name is what tells which
    // folder was searched.
    const std::string png = ReadDaeData("textures/Wood.png");
    mFiles.Add("models/textures/wood.png", png);
    mFiles.Add("textures/wood.png", png);
    // The folders written in the document are dropped, with either kind of slash, and the file
    // name is joined to a "textures" folder beside the base name: "models/robot" leads to
    // "models/textures/", while "robot", having no folder, leads to "textures/".
    const struct
    {
        const char* path;
        const char* baseName;
        const char* texture;
    } cases[] = {
        // Looked up as the file layer knows files: in lower case.
        {"..\\art\\Wood.png", "models/robot", "models/textures/wood.png"},
        {"C:/art/Wood.png", "models/robot", "models/textures/wood.png"},
        {"wood.png", "robot", "textures/wood.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        auto read =
            ReadDae(EffectDocument("<lambert><diffuse><texture texture=\"samp\"/></diffuse></lambert>", "", c.path),
                    c.baseName);
        const auto records = ModelRecords(*read);
        ASSERT_EQ(records.size(), 2u);
        ASSERT_TRUE(EffectOf(records[0]));
        const TTexturePtr texture = EffectOf(records[0])->GetTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetName(), str(c.texture));
        EXPECT_EQ(texture->GetWidth(), 8u); // the file, not a placeholder
    }
}

TEST_F(DaeMaterialsTest, SamplersSetFilteringAndWrapModes)
{
    // The wrap values expected here are 0 for CLAMP and BORDER, 1 for WRAP and for a missing
    // element, 2 for MIRROR. Filtering is 0 for plain NEAREST; NEAREST_MIPMAP_LINEAR still gives
    // 1, the value used when there is no magfilter.
    const struct
    {
        std::string modes;
        int32_t filtering, wrapS, wrapT;
    } cases[] = {
        {"", 1, 1, 1},
        {"<wrap_s>CLAMP</wrap_s><wrap_t>MIRROR</wrap_t><magfilter>NEAREST_MIPMAP_LINEAR</magfilter>", 1, 0, 2},
        {"<wrap_s>BORDER</wrap_s><wrap_t>WRAP</wrap_t><magfilter>NEAREST</magfilter>", 0, 0, 1},
        {"<magfilter>linear</magfilter>", 1, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.modes);
        auto read =
            ReadDae(EffectDocument("<lambert><diffuse><texture texture=\"samp\"/></diffuse></lambert>", c.modes));
        // at() throws on an empty list, so a document that made no model fails the test here
        // instead of reading past the end.
        const auto effect = EffectOf(ModelRecords(*read).at(0));
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->GetFilteringMode(), c.filtering);
        EXPECT_EQ(effect->GetTextureMapModeU(), c.wrapS);
        EXPECT_EQ(effect->GetTextureMapModeV(), c.wrapT);
    }
}

TEST_F(DaeMaterialsTest, ShadingModelsColoursAndCulling)
{
    // In the phong case with both a colour and a texture, the blue is replaced by white, so the
    // texture is not tinted. In the last case lambert stands second in the document and is still
    // the one used. A power of 0 is expected wherever no shininess is written.
    const struct
    {
        std::string technique;
        int32_t shadeMode;
        TColor diffuse;
        float power;
    } cases[] = {
        {"<constant><emission><color>1 1 0 1</color></emission></constant>", T3dEffect::kShadeFlat, TColor(), 0},
        {"<blinn><diffuse><color>1 0 0 1</color></diffuse><shininess><float>40</float></shininess></blinn>",
         T3dEffect::kShadeSmooth, TColor(1, 0, 0, 1), 40},
        {"<phong><diffuse><color>0 0 1 1</color><texture texture=\"samp\"/></diffuse></phong>", T3dEffect::kShadeSmooth,
         TColor(1, 1, 1, 1), 0},
        // Lambert is taken before phong.
        {"<phong><diffuse><color>0 1 0 1</color></diffuse></phong><lambert><diffuse><color>0 0 1 1</color></diffuse>"
         "</lambert>",
         T3dEffect::kShadeSmooth, TColor(0, 0, 1, 1), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.technique);
        auto read = ReadDae(EffectDocument(c.technique));
        const auto records = ModelRecords(*read);
        ASSERT_EQ(records.size(), 2u);
        const auto effect = EffectOf(records[0]);
        ASSERT_TRUE(effect);
        // Compares the pointers: two materials naming the same effect get one object, so changing
        // it through one record changes the other.
        EXPECT_EQ(records[1].effect, records[0].effect); // Wood and Oak share the effect
        EXPECT_EQ(effect->GetShadeMode(), c.shadeMode);
        EXPECT_EQ(effect->GetCullMode(), TEffect::kCullNone);
        EXPECT_EQ(effect->GetMaterial().diffuse, c.diffuse);
        EXPECT_EQ(effect->GetMaterial().power, c.power);
    }
    // Emission is checked apart from the table, as the constant model is the one case there that
    // writes it.
    auto constant = ReadDae(EffectDocument("<constant><emission><color>1 1 0 1</color></emission></constant>"));
    EXPECT_EQ(EffectOf(ModelRecords(*constant).at(0))->GetMaterial().emissive, TColor(1, 1, 0, 1));
}

TEST_F(DaeMaterialsTest, ItemsMissingTheirPartsAreSkipped)
{
    // Each document cuts the chain from material to picture at another place: the technique, the
    // shading element, the image with its surface and sampler, or the material's link to its
    // effect. The third case leaves out three links at once.
    const struct
    {
        const char* what;
        std::string document;
    } cases[] = {
        {"no technique",
         Collada("<library_effects><effect id=\"fx\"><profile_COMMON/></effect></library_effects>"
                 "<library_materials><material id=\"Wood\"><instance_effect url=\"#fx\"/></material>"
                 "</library_materials><library_geometries>" +
                 TriangleGeometry() + "</library_geometries>" + Scene(Node("A", Instance("geometry", "g", "Wood"))))},
        {"no shading element", EffectDocument("<unknown/>")},
        {"no init_from, no sampler source",
         Collada(
             "<library_images><image id=\"img\"/></library_images><library_effects><effect id=\"fx\"><profile_COMMON>"
             "<newparam sid=\"surf\"><surface type=\"2D\"/></newparam><newparam sid=\"samp\"><sampler2D/></newparam>"
             "<technique><lambert><diffuse><texture texture=\"samp\"/></diffuse></lambert></technique>"
             "</profile_COMMON></effect></library_effects><library_materials><material id=\"Wood\">"
             "<instance_effect url=\"#fx\"/></material></library_materials><library_geometries>" +
             TriangleGeometry() + "</library_geometries>" + Scene(Node("A", Instance("geometry", "g", "Wood"))))},
        {"no instance_effect",
         Collada("<library_materials><material id=\"Wood\"/></library_materials><library_geometries>" +
                 TriangleGeometry() + "</library_geometries>" + Scene(Node("A", Instance("geometry", "g", "Wood"))))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto read = ReadDae(c.document);
        // A material that cannot be completed is not a failure of the read, unlike a primitive
        // that cannot be read: the result stays true and the mesh keeps its record.
        EXPECT_TRUE(read->reader->mResult);
        const auto records = ModelRecords(*read);
        EXPECT_FALSE(records.empty());
        // Accepts a record with no effect as well as an effect without a texture. The loop is
        // there because EffectDocument makes two records and the other documents make one.
        for (const TModelMeshData& record : records)
            EXPECT_TRUE(!record.effect || !record.effect->GetTexture());
    }
}

} // namespace
} // namespace VT51::test
