// Back end of a "buffer:" file: a growable byte buffer that lives while its handle is open.
// Documents are printed into it and taken out with TFile::AsString.
#pragma once

#include "ox/file.h"

namespace VT51 {

class TStringFileData : public TFileData
{
public:
    TStringFileData() = default;
    ~TStringFileData() override;

    // The name is ignored; the buffer starts empty.
    bool Open(const str& name, EFileMode mode) override;
    bool Close() override;
    void Unget() override;
    void Seek(long offset, EFileSeek origin) override;
    uint32_t Size() override { return mSize; }
    int32_t Tell() override { return int32_t(mPosition); }
    unsigned long Read(void* buffer, unsigned long count) override;
    // Writes at the position (overwriting after a seek back); the size never shrinks.
    unsigned long Write(const void* data, unsigned long count) override;
    bool AtEOF() override { return mAtEnd; }
    void* GetBase() override { return mBytes; }

private:
    int32_t mMode = 0;
    unsigned char* mBytes = nullptr;
    uint32_t mCapacity = 0;
    uint32_t mSize = 0;
    uint32_t mPosition = 0;
    bool mAtEnd = true;
};

} // namespace VT51
