// The whole-file parse of model files: the schema's wire rules, completeness, nesting and
// damaged input.
#include "core/model/p3dparse.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace VT51::test {
namespace {

using namespace wire;

// The length is passed explicitly, so zero bytes inside the data do not end the input.
bool Parse(const std::string& bytes, VtProtoBuf::P3dFile& file)
{
    return ParseP3dFile(bytes.data(), bytes.size(), file);
}

std::string Serialise(const VtProtoBuf::P3dFile& file)
{
    // The partial form skips the check for required fields, which lets the tests write incomplete
    // messages and leave the verdict to the parser.
    return file.SerializePartialAsString();
}

// A file holding one mesh record given as raw bytes.
std::string FileWithMesh(const std::string& meshBytes)
{
    return LengthField(3, meshBytes);
}

// The smallest complete mesh record: a name is all it needs. The bytes are 0A 01 6D, that is the
// tag 1 << 3 | 2, the length 1 and the letter m.
std::string NamedMesh()
{
    return LengthField(1, "m");
}

// A file whose innermost embedded message lies `levels` levels below the root: a model (1), its
// mesh record (2), that record's effect (3) and further effects chained through nexteffect.
std::string FileNestedLevels(int levels)
{
    std::string effect; // the innermost, empty
    // Each pass wraps the effect in one more nexteffect (field 7). With levels = 5 the loop runs
    // for 5 and 4, giving two wrappers on top of the three fixed levels. The count must be at
    // least 3, since smaller values still produce three levels.
    for (int level = levels; level > 3; --level)
        effect = LengthField(7, effect);
    const std::string meshData = LengthField(1, "m") + LengthField(3, effect);
    return LengthField(5, LengthField(2, meshData));
}

TEST(P3dParse, EmptyFileIsAnEmptyFile)
{
    VtProtoBuf::P3dFile file;
    // The mesh already in the message must be gone after the parse, so a parse replaces the old
    // contents and does not add to them.
    file.add_meshes()->set_meshname("left over");
    ASSERT_TRUE(Parse("", file));
    EXPECT_EQ(
        file.animations_size() + file.cameras_size() + file.meshes_size() + file.skins_size() + file.models_size(), 0);
}

TEST(P3dParse, RequiredFieldsAnywhereDecideTheFile)
{
    // Each case fills a message, which is serialised as it stands and parsed back. A required
    // field missing at whatever depth must reject the whole file.
    struct Case
    {
        const char* what;
        std::function<void(VtProtoBuf::P3dFile&)> fill;
        bool parses;
    };
    const Case cases[] = {
        {"vertex with only a position",
         [](VtProtoBuf::P3dFile& f) {
             AddVertex(*f.add_meshes(), TVec3(1, 2, 3));
             f.mutable_meshes(0)->set_meshname("m");
         },
         true},
        {"Vec3 without z deep in a mesh",
         [](VtProtoBuf::P3dFile& f) {
             // The mesh has its name, so the missing z two messages further down is the only
             // reason to refuse the file.
             VtProtoBuf::Mesh& m = *f.add_meshes();
             m.set_meshname("m");
             VtProtoBuf::Vec3& p = *m.add_vertices()->mutable_position();
             p.set_x(1);
             p.set_y(2);
         },
         false},
        {"Vec3 without z in an animation key",
         [](VtProtoBuf::P3dFile& f) {
             // The same rule along another path: animation, channel, scale key.
             VtProtoBuf::SkeletalAnimation& a = *f.add_animations();
             a.set_animname("a");
             a.add_channels()->add_scales()->set_x(1);
         },
         false},
        {"empty vertex",
         [](VtProtoBuf::P3dFile& f) {
             // Unlike the first case this vertex has no position, which shows that the position is
             // required while the other vertex fields are not.
             VtProtoBuf::Mesh& m = *f.add_meshes();
             m.set_meshname("m");
             m.add_vertices();
         },
         false},
        {"model mesh record without meshname", [](VtProtoBuf::P3dFile& f) { f.add_models()->add_meshes(); }, false},
        {"model with a named mesh record",
         [](VtProtoBuf::P3dFile& f) { f.add_models()->add_meshes()->set_meshname("m"); }, true},
        {"mesh without meshname", [](VtProtoBuf::P3dFile& f) { f.add_meshes(); }, false},
        {"skin without unskinnedmesh", [](VtProtoBuf::P3dFile& f) { f.add_skins()->set_skinname("s"); }, false},
        {"bone without boneid",
         [](VtProtoBuf::P3dFile& f) {
             // Only the id is at fault here: the wire test below parses a bone that has a name and
             // an id but no parent index.
             VtProtoBuf::Skeleton& s = *f.add_models()->mutable_skeleton();
             s.set_skeletonname("s");
             s.add_bones()->set_bonename("b");
         },
         false},
        {"effect records have no required field",
         [](VtProtoBuf::P3dFile& f) {
             // The mesh record is named so that only the empty effect, its 3d part and its empty
             // material could make the parse fail.
             VtProtoBuf::Model_MeshData& d = *f.add_models()->add_meshes();
             d.set_meshname("m");
             d.mutable_effect()->mutable_effect3d()->mutable_material();
         },
         true},
    };
    for (const Case& c : cases)
    {
        // Reading goes into a second message, so nothing left from filling the first can pass for
        // parsed data.
        VtProtoBuf::P3dFile written, read;
        c.fill(written);
        EXPECT_EQ(Parse(Serialise(written), read), c.parses) << c.what;
    }
}

TEST(P3dParse, WireRules)
{
    // An enum value outside its range leaves the field absent, reading as its first value.
    for (uint64_t meshType : {0u, 7u})
    {
        // 0 and 7 lie just outside the valid mesh types on either side. The file still parses;
        // only the field is dropped.
        VtProtoBuf::P3dFile file;
        ASSERT_TRUE(Parse(FileWithMesh(NamedMesh() + VarintField(5, meshType)), file)) << meshType;
        EXPECT_FALSE(file.meshes(0).has_meshtype());
        EXPECT_EQ(file.meshes(0).meshtype(), VtProtoBuf::Mesh_MeshType_TRIANGLE_LIST);
    }
    {
        VtProtoBuf::P3dFile file;
        ASSERT_TRUE(Parse(FileWithMesh(NamedMesh() + VarintField(3, 5)), file));
        EXPECT_FALSE(file.meshes(0).has_vertextype());
        EXPECT_EQ(file.meshes(0).vertextype(), VtProtoBuf::VERT);
    }
    // Unknown field numbers of every wire type are skipped, at the root and inside records.
    {
        const std::string bone = LengthField(1, "b") + LengthField(2, "id") + VarintField(4, 9);
        const std::string skeleton = LengthField(1, "s") + LengthField(2, bone);
        const std::string model = LengthField(3, skeleton) + Tag(77, kFixed32) + "abcd";
        // Between them the root and the model carry a varint, a fixed32, a fixed64, a
        // length-delimited field and a group. Each payload has exactly the size its type implies,
        // 4 bytes for "abcd" and 8 for "12345678"; a skip of the wrong length would take payload
        // bytes for the next tag.
        const std::string bytes = VarintField(99, 5) + LengthField(5, model) + Tag(98, kFixed64) + "12345678" +
                                  LengthField(97, "text") + Tag(96, kStartGroup) + VarintField(1, 1) +
                                  Tag(96, kEndGroup);
        VtProtoBuf::P3dFile file;
        ASSERT_TRUE(Parse(bytes, file));
        ASSERT_EQ(file.models_size(), 1);
        // The bone is still reached and read correctly although unknown fields surround it.
        EXPECT_EQ(file.models(0).skeleton().bones(0).boneid(), "id");
    }
    // A string field given twice keeps the second; a message field given twice merges.
    {
        const auto row = [](float v) {
            VtProtoBuf::Vec4 r;
            r.set_x(v);
            r.set_y(v);
            r.set_z(v);
            r.set_w(v);
            return r.SerializeAsString();
        };
        // Each half carries two of the four matrix rows and is incomplete by itself.
        const std::string firstHalf = LengthField(1, row(1)) + LengthField(2, row(2));
        const std::string secondHalf = LengthField(3, row(3)) + LengthField(4, row(4));
        // Names and halves alternate, so both rules are tested on one record: the later name wins
        // while the rows add up.
        const std::string camera =
            LengthField(1, "first") + LengthField(2, firstHalf) + LengthField(1, "second") + LengthField(2, secondHalf);
        VtProtoBuf::P3dFile file;
        ASSERT_TRUE(Parse(LengthField(2, camera), file)); // complete only because the halves merge
        EXPECT_EQ(file.cameras(0).cameraname(), "second");
        // Row 0 comes from the first half and row 3 from the second, so neither half replaced the
        // other.
        EXPECT_EQ(file.cameras(0).viewmatrix().row0().x(), 1.0f);
        EXPECT_EQ(file.cameras(0).viewmatrix().row3().w(), 4.0f);
    }
    // Deviation from the packed-only rule: separate varints of a packed field are read too.
    {
        // Two single varints, 2 and 0, come before a packed run of 7 and 300. All land in one list
        // in file order: 2, 0, 7, 300. The last takes two bytes, AC 02, so the run is split by
        // varint and not by byte.
        const std::string mesh =
            NamedMesh() + VarintField(4, 2) + VarintField(4, 0) + LengthField(4, Varint(7) + Varint(300));
        VtProtoBuf::P3dFile file;
        ASSERT_TRUE(Parse(FileWithMesh(mesh), file));
        ASSERT_EQ(file.meshes(0).indices_size(), 4);
        EXPECT_EQ(file.meshes(0).indices(0), 2u);
        EXPECT_EQ(file.meshes(0).indices(3), 300u);
    }
}

TEST(P3dParse, NegativeParentIndexAndHighColourRoundTrip)
{
    VtProtoBuf::Skeleton_Bone bone;
    bone.set_parentindex(-1);
    // Required fields are missing here, which does not matter for measuring the size.
    EXPECT_EQ(bone.ByteSizeLong(), 11u); // tag and a ten-byte sign-extended varint
    VtProtoBuf::Color color;
    color.set_value(0x80FF0000u);
    // The colour uses all 32 bits and a varint byte carries 7, so four bytes (28 bits) are too
    // few.
    EXPECT_EQ(color.ByteSizeLong(), 6u); // tag and a five-byte varint

    VtProtoBuf::P3dFile written, read;
    VtProtoBuf::Model& model = *written.add_models();
    VtProtoBuf::Skeleton& skeleton = *model.mutable_skeleton();
    skeleton.set_skeletonname("s");
    VtProtoBuf::Skeleton_Bone& b = *skeleton.add_bones();
    b.set_bonename("root");
    b.set_boneid("root");
    b.set_parentindex(-1);
    VtProtoBuf::Model_MeshData& data = *model.add_meshes();
    data.set_meshname("m");
    data.mutable_effect()->mutable_inkingeffect()->mutable_outlinecolor()->set_value(0x80FF0000u);
    ASSERT_TRUE(Parse(Serialise(written), read));
    // The ten-byte varint has to be cut back to 32 bits to give -1 again.
    EXPECT_EQ(read.models(0).skeleton().bones(0).parentindex(), -1);
    EXPECT_EQ(read.models(0).meshes(0).effect().inkingeffect().outlinecolor().value(), 0x80FF0000u);
}

TEST(P3dParse, NestingLimit)
{
    VtProtoBuf::P3dFile file;
    // The limit is inclusive: an innermost message exactly at it is accepted and one level more is
    // refused.
    EXPECT_TRUE(Parse(FileNestedLevels(kP3dNestingLimit), file));
    EXPECT_FALSE(Parse(FileNestedLevels(kP3dNestingLimit + 1), file));
}

TEST(P3dParse, DamagedInputFails)
{
    // This file is complete by itself, so where a case builds on it the added bytes alone cause
    // the failure.
    const std::string good = FileWithMesh(NamedMesh());
    // The length cases claim more than is there: 5 bytes with one left in the file, and 9 inside a
    // mesh record that has one left. The latter must be checked against the enclosing record, not
    // just the end of the input.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"trailing end-group tag", good + Tag(1, kEndGroup)},
        {"embedded message ending on an end-group tag", FileWithMesh(NamedMesh() + Tag(9, kEndGroup))},
        {"length past the end", Tag(3, kLength) + Varint(5) + "\x0a"},
        {"length past the enclosing message", LengthField(3, Tag(1, kLength) + Varint(9) + "m")},
        {"truncated varint", VarintField(99, 1) + Tag(99, kVarint) + "\x80"},
        {"varint of eleven bytes", Tag(99, kVarint) + std::string(10, '\xff') + "\x01"},
        {"truncated tag", "\x80"},
        {"truncated fixed32", Tag(99, kFixed32) + "ab"},
        {"truncated packed index", FileWithMesh(NamedMesh() + LengthField(4, "\x80"))},
    };
    for (const auto& c : cases)
    {
        VtProtoBuf::P3dFile file;
        EXPECT_FALSE(Parse(c.bytes, file)) << c.what;
    }
    // Every prefix of a real file either parses or fails cleanly.
    VtProtoBuf::P3dFile full;
    // The assignment yields the stored record, so mesh refers to the one inside the file and the
    // colour added below is serialised with it.
    VtProtoBuf::Mesh& mesh = *full.add_meshes() = MakeMesh("tri", {TVec3(0, 0, 0), TVec3(1, 0, 0)}, {0, 1, 1});
    mesh.mutable_vertices(0)->mutable_color()->set_value(0xFFFFFFFFu);
    const std::string bytes = Serialise(full);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        VtProtoBuf::P3dFile file;
        // The result is not checked because it depends on the cut: at 0 the input is empty, which
        // parses. The test asks only that the parser survives each prefix.
        Parse(bytes.substr(0, cut), file);
    }
}

} // namespace
} // namespace VT51::test
