// Documents: loading and saving through the file layer, parsing, printing and error state.
#include <cstring>

#include "core/files/file_saver.h"
#include "core/xml/xml_file_text.h"
#include "core/xml/xml_stock.h"
#include "ox/file.h"
#include "ox/xml.h"

namespace VT51 {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

// The base is built afresh instead of copied, so the new document does not take over the source's
// node links.
TiXmlDocument::TiXmlDocument(const TiXmlDocument& copy) : TiXmlNode(TINYXML_DOCUMENT)
{
    copy.CopyDocumentTo(this);
}

TiXmlDocument& TiXmlDocument::operator=(const TiXmlDocument& copy)
{
    // Without this test, assigning a document to itself would clear the source before it was
    // copied.
    if (this != &copy)
    {
        Clear();
        copy.CopyDocumentTo(this);
    }
    return *this;
}

// Error state travels with the content, so a copy of a document that failed to parse reports the
// same error and position.
void TiXmlDocument::CopyDocumentTo(TiXmlDocument* target) const
{
    CopyTo(target);
    target->mErrorId = mErrorId;
    target->mErrorDesc = mErrorDesc;
    target->mErrorRow = mErrorRow;
    target->mErrorCol = mErrorCol;
    target->mUseByteOrderMark = mUseByteOrderMark;
}

TiXmlNode* TiXmlDocument::Clone() const
{
    return new TiXmlDocument(*this);
}

void TiXmlDocument::SetError(int errorId, int row, int column)
{
    mErrorId = errorId;
    mErrorDesc = TXmlStockBridge::ErrorText(errorId);
    mErrorRow = row;
    mErrorCol = column;
}

void TiXmlDocument::ClearError()
{
    mErrorId = TIXML_NO_ERROR;
    mErrorDesc = str();
    mErrorRow = 0;
    mErrorCol = 0;
}

bool TiXmlDocument::Parse(const str& text, TiXmlEncoding encoding)
{
    // The parser gets the true length, but the buffer goes on with zero bytes so that stepping
    // over the terminator stays inside it: "<a/>" takes 4 bytes of text in a buffer of 8.
    std::vector<char> padded(size_t(text.bytes()) + kParsePadding, 0);
    std::memcpy(padded.data(), text.get_utf8(), size_t(text.bytes()));
    TXmlStockBridge::Parse(this, padded.data(), size_t(text.bytes()), encoding);
    return !Error();
}

// The file stays open, as closing it is left to the caller. Old content and errors are cleared
// before reading, so a failed read does not leave the previous document in place.
bool TiXmlDocument::LoadFile(TFile* file, TiXmlEncoding encoding)
{
    if (!file)
    {
        SetError(TIXML_ERROR_OPENING_FILE);
        return false;
    }
    Clear();
    ClearError();
    mUseByteOrderMark = false;

    std::vector<char> raw;
    switch (ReadXmlFileText(*file, &raw))
    {
    case EXmlFileText::kOk: break;
    case EXmlFileText::kEmptyFile: SetError(TIXML_ERROR_DOCUMENT_EMPTY); return false;
    // No error id is set in this case, so the return value alone reports it.
    case EXmlFileText::kShortHeader: return false;
    case EXmlFileText::kReadFailed:
    case EXmlFileText::kBadContainer: SetError(TIXML_ERROR_OPENING_FILE); return false;
    }
    std::vector<char> text = NormaliseLineEnds(raw.data());
    // Frees the file's bytes before parsing, so they are not held in memory while the tree is
    // built.
    raw = std::vector<char>();
    // The vector's size includes the padding, which is taken off to give the parser the length of
    // the text alone.
    TXmlStockBridge::Parse(this, text.data(), text.size() - kParsePadding, encoding);
    return !Error();
}

bool TiXmlDocument::LoadFile(const str& fileName, TiXmlEncoding encoding)
{
    // The name is kept as the document's value even if opening fails; the overloads of LoadFile
    // and SaveFile without a name use it.
    SetValue(fileName);
    TFile* file = oxOpen(fileName, kFileRead);
    if (!file)
    {
        Clear();
        SetError(TIXML_ERROR_OPENING_FILE);
        return false;
    }
    bool loaded = LoadFile(file, encoding);
    oxClose(file);
    return loaded;
}

bool TiXmlDocument::LoadFile(TiXmlEncoding encoding)
{
    return LoadFile(ValueStr(), encoding);
}

bool TiXmlDocument::SaveFile(TFile* file) const
{
    if (!file)
        return false;
    if (mUseByteOrderMark)
        oxPuts(file, kByteOrderMark);
    oxPuts(file, TXmlStockBridge::Print(*this));
    // The single writes are not checked; the file's error state is asked once at the end.
    return oxError(file) == 0;
}

bool TiXmlDocument::SaveFile(const str& fileName) const
{
    // Written whole beside the old file, then put in its place: never a cut document.
    const str text = (mUseByteOrderMark ? str(kByteOrderMark) : str()) + TXmlStockBridge::Print(*this);
    return oxSaveFile(fileName, text.get_utf8(), size_t(text.bytes()));
}

bool TiXmlDocument::SaveFile() const
{
    return SaveFile(ValueStr());
}

// Goes through SaveFile, so the result starts with the byte-order mark when the document uses one.
// It is empty if the buffer cannot be opened.
str TiXmlDocument::AsString() const
{
    TFile buffer;
    if (!buffer.Open("buffer:", kFileWrite))
        return str();
    SaveFile(&buffer);
    return buffer.AsString();
}

void oxPuts(TFile* file, const str& text)
{
    // The count is in bytes, not characters: an accented letter of two UTF-8 bytes counts as 2.
    if (file)
        file->Write(text.get_utf8(), unsigned(text.bytes()));
}

void oxPuts(TFile* file, const char* text)
{
    if (file && text)
        file->Write(text, std::strlen(text));
}

void oxPutc(TFile* file, int character)
{
    // Keeps the low eight bits only, so 0x141 is written as 0x41.
    const unsigned char byte = static_cast<unsigned char>(character);
    if (file)
        file->Write(&byte, 1);
}

} // namespace VT51
