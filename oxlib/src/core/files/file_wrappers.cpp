// Plain wrappers through which libraries written against standard file calls reach TFile.
#include "ox/file.h"

using VT51::TFile;

extern "C" {

TFile* oxOpen(const char* name, int mode)
{
    return VT51::oxOpen(VT51::str(name), VT51::EFileMode(mode));
}

void oxClose(TFile* file)
{
    delete file;
}

unsigned long oxRead(TFile* file, void* buffer, unsigned long count)
{
    return file ? file->Read(buffer, count) : 0;
}

unsigned long oxWrite(TFile* file, const void* data, unsigned long count)
{
    return file ? file->Write(data, count) : 0;
}

int oxSeek(TFile* file, long offset, int origin)
{
    if (!file)
        return -1;
    file->Seek(offset, VT51::EFileSeek(origin));
    return 0;
}

long oxTell(TFile* file)
{
    return file ? file->Tell() : -1;
}

int oxEof(TFile* file)
{
    return !file || file->AtEOF();
}

int oxError(TFile* file)
{
    return !file || !file->IsValid();
}

int oxGetc(TFile* file)
{
    if (!file || file->AtEOF())
        return -1;
    unsigned char byte = 0;
    if (file->Read(&byte, 1) != 1)
        return -1;
    return byte;
}

void oxUngetc(TFile* file)
{
    if (file)
        file->Unget();
}

char* oxGets(TFile* file, char* buffer, int size)
{
    if (!file || !buffer || size <= 0)
        return nullptr;
    int stored = 0;
    bool readNothing = false;
    while (stored < size - 1)
    {
        unsigned char byte = 0;
        if (file->Read(&byte, 1) != 1)
        {
            readNothing = true;
            break;
        }
        buffer[stored++] = char(byte);
        if (byte == '\n')
            break;
        if (byte == '\r')
        {
            unsigned char next = 0;
            if (file->Read(&next, 1) != 1)
                break; // the line ends with the carriage return
            if (next == '\n')
                buffer[stored - 1] = '\n';
            else
                file->Seek(-1, VT51::kSeekCurrent);
            break;
        }
    }
    buffer[stored] = 0;
    // A last line without a line break is still a line: only an empty read at the end is none.
    if (stored == 0 && (readNothing || file->AtEOF()))
        return nullptr;
    return buffer + stored;
}

bool oxExists(const char* name)
{
    return TFile::Exists(VT51::str(name));
}

} // extern "C"
