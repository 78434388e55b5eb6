// Conversions between engine values and model-file messages.
#include "core/model/p3dconvert.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace VT51::test {
namespace {

TEST(P3dConvert, DrawTypes)
{
    // Values that name no primitive fall back to a triangle fan in both directions: 0 is no mesh
    // type of the file format and 9 is no engine draw type.
    EXPECT_EQ(P3dToVt(VtProtoBuf::Mesh_MeshType_TRIANGLE_FAN), TRenderer::kTriangleFan);
    EXPECT_EQ(P3dToVt(static_cast<VtProtoBuf::Mesh_MeshType>(0)), TRenderer::kTriangleFan);
    EXPECT_EQ(VtToP3d(TRenderer::kTriangleFan), VtProtoBuf::Mesh_MeshType_TRIANGLE_FAN);
    EXPECT_EQ(VtToP3d(static_cast<TRenderer::EDrawType>(9)), VtProtoBuf::Mesh_MeshType_TRIANGLE_FAN);
    const struct
    {
        TRenderer::EDrawType engine;
        VtProtoBuf::Mesh_MeshType file;
    } table[] = {
        {TRenderer::kPointList, VtProtoBuf::Mesh_MeshType_POINT_LIST},
        {TRenderer::kLineList, VtProtoBuf::Mesh_MeshType_LINE_LIST},
        {TRenderer::kLineStrip, VtProtoBuf::Mesh_MeshType_LINE_STRIP},
        {TRenderer::kTriangleList, VtProtoBuf::Mesh_MeshType_TRIANGLE_LIST},
        {TRenderer::kTriangleStrip, VtProtoBuf::Mesh_MeshType_TRIANGLE_STRIP},
        {TRenderer::kTriangleFan, VtProtoBuf::Mesh_MeshType_TRIANGLE_FAN},
    };
    // The table is the contract for the valid types. Each row checks the engine-to-file direction
    // against it, then that converting back restores the engine value, which fails if two engine
    // types share one file type.
    for (const auto& row : table)
    {
        EXPECT_EQ(VtToP3d(row.engine), row.file);
        EXPECT_EQ(P3dToVt(VtToP3d(row.engine)), row.engine);
    }
}

TEST(P3dConvert, Colours)
{
    VtProtoBuf::Color message;
    // The packed order is alpha, red, green, blue from the top byte down, so this is pure red with
    // alpha 0x80 = 128, which the float colour holds as 128 / 255.
    message.set_value(0x80FF0000u);
    TColor32 packed;
    ReadColorFromProto(message, packed);
    EXPECT_EQ(packed.value, 0x80FF0000u);
    TColor color;
    ReadColorFromProto(message, color);
    EXPECT_EQ(color, TColor(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));

    // Writing cuts the fraction: 0.5 * 255 = 127.5 becomes 127.
    WriteColorToProto(TColor(0.5f, 0.0f, 1.0f, 1.0f), message);
    EXPECT_EQ(message.value(), 0xFF7F00FFu);

    // An absent material colour reads as transparent black.
    VtProtoBuf::Material material;
    material.mutable_ambient()->set_value(0xFF000000u);
    material.set_power(8.0f);
    TMaterial read;
    // White is set beforehand so that the check below proves the reader overwrites a colour the
    // message lacks, and does not merely leave the old value alone.
    read.diffuse = TColor(1, 1, 1, 1);
    ReadMaterialFromProto(material, read);
    EXPECT_EQ(read.diffuse, TColor());
    EXPECT_EQ(read.ambient, TColor(0, 0, 0, 1));
    EXPECT_EQ(read.power, 8.0f);

    // Writing sets the colours and the power even where the source record had none, so the absent
    // diffuse, emittance and specular come back as present fields.
    VtProtoBuf::Material written;
    WriteMaterialToProto(read, written);
    EXPECT_TRUE(written.has_diffuse() && written.has_emittance() && written.has_specular() && written.has_power());
    EXPECT_EQ(written.ambient().value(), 0xFF000000u);
}

TEST(P3dConvert, MatrixRoundTripIsBitExact)
{
    // The values include ones that lossy handling would change: negative zero, the largest finite
    // float, and 1e-38 and 1e-45, which are subnormal.
    const float values[16] = {1.0f / 3.0f, -0.0f,  1e-38f, 3.4028235e38f, 0.1f,    0.2f,   0.3f, 0.4f,
                              -7.5f,       1e-45f, 2.0f,   6.0f,          100.25f, -1e10f, 0.7f, 1.0f};
    VtProtoBuf::Mat4 message;
    VtProtoBuf::Vec4* rows[4] = {message.mutable_row0(), message.mutable_row1(), message.mutable_row2(),
                                 message.mutable_row3()};
    for (int r = 0; r < 4; ++r)
    {
        rows[r]->set_x(values[r * 4]);
        rows[r]->set_y(values[r * 4 + 1]);
        rows[r]->set_z(values[r * 4 + 2]);
        rows[r]->set_w(values[r * 4 + 3]);
    }
    TMat4 matrix;
    ReadMatFromProto(message, matrix);
    // Bytes are compared because == would take -0.0 and 0.0 for equal.
    EXPECT_EQ(std::memcmp(&matrix, values, sizeof values), 0); // row k of the message is row k
    VtProtoBuf::Mat4 back;
    WriteMatToProto(matrix, back);
    EXPECT_TRUE(back.IsInitialized());
    EXPECT_EQ(back.SerializeAsString(), message.SerializeAsString());
}

} // namespace
} // namespace VT51::test
