/*
 * Turns one COLLADA document into registered assets: the XML is loaded into a tree, a short-lived
 * parser builds assets from it, and its four lists are added to this container before
 * registration.
 */
#include "core/model/collada/dae_file.h"

#include "core/model/collada/dae_parser.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/xml_std.h"

namespace VT51 {

bool TDaeFile::Process()
{
    // Later calls only report the earlier outcome, so a file that ended as kFailed is not opened
    // again.
    if (GetStatus() != kNotLoaded)
        return GetStatus() == kLoaded;
    TFile file;
    if (!file.Open(TAsset::BaseName(mName), kFileRead))
    {
        SetStatus(kFailed);
        return false;
    }
    OX_STD::TiXmlDocument document;
    const bool wellFormed = document.LoadFile(file, ::TIXML_ENCODING_UTF8);
    file.Close();

    // Skips the XML declaration and any leading comments, which are children of the document too.
    OX_STD::TiXmlElement* root = document.FirstChildElement();
    if (!root)
    {
        oxWriteDbg(str::getFormatted("ERROR: Collada File %s has no root element.", mName));
        SetStatus(kFailed);
        return false;
    }
    if (root->ValueStr() != "COLLADA")
    {
        oxWriteDbg(str::getFormatted("ERROR: Collada File %s missing 'COLLADA' element.", mName));
        SetStatus(kFailed);
        return false;
    }
    // A damaged document (cut short, say) is read as far as it goes, and fails.
    if (!wellFormed)
        oxWriteDbg(str::getFormatted("ERROR: Collada File %s is damaged (%s, line %d); it is read as far as it goes.",
                                     mName, str(document.ErrorDesc()), document.ErrorRow()));

    bool result = false;
    {
        // The constructor does the parsing, as the lists are read straight after it. The root
        // belongs to document, which must therefore outlive the reader.
        TDAEModelParser reader(GetBaseName(), OX_STD::TiXmlHandle(root), str(), {});
        mCameras.AddList(reader.mCameras);
        mModels.AddList(reader.mModels);
        mMeshes.AddList(reader.mMeshes);
        mAnimations.AddList(reader.mAnimations);
        // A truncated document whose surviving elements all parse gives true && false, hence
        // kFailed.
        result = reader.mResult && wellFormed;
    }
    RegisterAssetsWithManager();
    SetStatus(result ? kLoaded : kFailed);
    return result;
}

} // namespace VT51
