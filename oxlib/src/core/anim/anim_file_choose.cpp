// Which animation file a texture reads, and with which reader: the reader is chosen by the
// file name's suffix (".ani", ".xml", ".anm"), compared without case.
#include "core/anim/ani_format.h"
#include "ox/animatedtexture.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/strformat.h"

#include <cctype>
#include <cstring>

namespace VT51 {

namespace {

// Only the name is lowered, so "suffix" must be given in lower case. With "Walk.ANI" and ".ani"
// the tail starts at byte 8 - 4 = 4 and matches.
bool HasSuffix(const str& name, const char* suffix)
{
    const size_t length = size_t(name.bytes()), suffixLength = std::strlen(suffix);
    if (length < suffixLength)
        return false;
    const char* tail = name.get_utf8() + (length - suffixLength);
    // The cast matters for bytes above 127: tolower is undefined for negative values other than
    // EOF, and a plain char may be signed.
    for (size_t i = 0; i < suffixLength; ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i])
            return false;
    return true;
}

// The name up to and including its last "/" or "\"; empty without either.
str FolderOf(const str& name)
{
    // The index runs one ahead of the character it tests, so on a match it is also the length to
    // keep: "art/walk.ani" stops at 4 and gives "art/".
    const char* text = name.get_utf8();
    for (int i = name.bytes(); i > 0; --i)
        if (text[i - 1] == '/' || text[i - 1] == '\\')
            return str(text, i);
    return str();
}

} // namespace

bool oxAnimReadOldScript()
{
    return TPlatform::IsEnabled("animreadoldscript");
}

// Finds the file, lets the matching reader fill mData, then lays the caller's names over what was
// read. An empty imageName or maskName keeps the name from the file.
bool TAnimatedTexture::ParseAnimation(const str& imageName, const str& maskName)
{
    const bool readOldForm = oxAnimReadOldScript();
    TAnimatedTextureData& data = *mData;
    str file = TAsset::BaseName(data.mAssetName);
    const str flags = data.mAssetName.substr(file.length_u());

    // A file with exactly this name wins. Otherwise the extensions are tried in the order listed,
    // so "walk" with both "walk.ani" and "walk.xml" present reads "walk.ani".
    if (!TFile::Exists(file))
    {
        str found;
        for (const char* extension : {".ani", ".xml", ".anm"})
        {
            if (std::strcmp(extension, ".anm") == 0 && !readOldForm)
                continue;
            if (TFile::Exists(file + extension))
            {
                found = file + extension;
                break;
            }
        }
        // No file at all is a quiet false; a file with an unknown suffix is reported below. With
        // the old form switched off, ".anm" counts as unknown.
        if (found.empty())
            return false;
        file = found;
    }

    bool read = false;
    if (HasSuffix(file, ".ani"))
        read = ParseFromANI(file);
    else if (HasSuffix(file, ".xml"))
        read = ParseFromXML(file);
    else if (readOldForm && HasSuffix(file, ".anm"))
        read = ParseFromANM(file);
    else
        oxWriteDbg(str::getFormatted("Animation %s: %s is not an animation file form", data.mAssetName, file));
    if (!read)
        return false;

    // These steps must follow the read, since the readers overwrite mImageName and mMaskName.
    data.mFolder = FolderOf(TAsset::BaseName(data.mAssetName));
    if (!imageName.empty())
        data.mImageName = imageName;
    if (!maskName.empty())
        data.mMaskName = maskName;
    // Added last, so the flags of the asset name reach the image whether its name came from the
    // file or from the caller. The mask name gets none.
    data.mImageName += flags;
    return true;
}

} // namespace VT51
