#include "core/model/collada/dae_parser.h"

namespace VT51 {

using namespace oxDae;

TDAEModelParser::TDAEModelParser(const str& baseName, const OX_STD::TiXmlHandle& root, const str& textureFolder,
                                 const std::vector<str>& /*names*/)
    : mBaseName(baseName), mTextureFolder(textureFolder), mRoot(root.ToElement())
{
    if (mTextureFolder.empty())
    {
        // "models/robot" looks in "models/textures", "robot" in "textures".
        const int slash = mBaseName.find('/', str::StrFlag(str::kReverse));
        mTextureFolder = (slash < 0 ? str() : mBaseName.substr(0, slash + 1)) + "textures";
    }
    if (!mTextureFolder.empty() && mTextureFolder[-1] == '/')
        mTextureFolder = mTextureFolder.substr(0, mTextureFolder.length_u() - 1);

    // Metres per document unit, read as every number of the document (never through the process
    // locale); the up axis is not applied.
    if (const TElement* unit = Child(Child(mRoot, "asset"), "unit"))
    {
        double meter = 0.0;
        if (ToDouble(unit->Attribute("meter"), meter))
            mUnitScale = float(meter);
    }

    // All three passes run, also after one has failed.
    const bool meshes = ReadAllMeshes();
    const bool models = ReadAllModels();
    const bool animations = ReadAllAnimations();
    mResult = mResult && meshes && models && animations;
}

} // namespace VT51
