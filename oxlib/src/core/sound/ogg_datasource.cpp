#include <cstdlib>
#include <cstring>

#include "core/sound/ogg_io.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/sounddatasource.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

// In-memory sounds shorter than this are decoded once at load time.
constexpr double kDecodeWholeBelowSeconds = 2.0;

// The decoder's position after a failed seek: no read asks for it (it is not on a sample
// frame), so the next read always seeks.
constexpr uint32_t kPositionUnknown = UINT32_MAX;

class TOggDataSourceBuilder : public TSoundDataSourceBuilder
{
public:
    TSoundDataSourcePtr Create(const str& name, bool streaming) override
    {
        auto ogg = std::make_shared<TOggDataSource>();
        if (!ogg->InitFromFile(name, streaming))
            return nullptr;
        if (streaming)
            return ogg;
        if (ogg->GetSeconds() < kDecodeWholeBelowSeconds || TPlatform::IsEnabled(TPlatform::kKeepOGGUncompressed))
            return std::make_shared<TMemDataSource>(ogg);
        return ogg;
    }
};

TOggDataSourceBuilder gOggBuilder;

} // namespace

void TOggDataSource::Register()
{
    TSoundDataSourceFactory::Register("ogg", &gOggBuilder);
}

TOggDataSource::~TOggDataSource()
{
    Clear();
}

void TOggDataSource::Clear()
{
    if (!mDecoder)
        return;
    ov_clear(mDecoder); // closes the file or frees the memory copy through the close call-back
    std::free(mDecoder);
    mDecoder = nullptr;
}

bool TOggDataSource::InitFromFile(const str& name, bool streaming)
{
    Clear();
    mDecoder = static_cast<OggVorbis_File*>(std::calloc(1, sizeof(OggVorbis_File)));

    TFile* file = new TFile();
    if (!file->Open(name, kFileRead) && !file->Open(name + ".ogg", kFileRead))
    {
        delete file;
        std::free(mDecoder);
        mDecoder = nullptr;
        return false;
    }

    int opened;
    if (streaming)
    {
        // From here on the decoder owns the file and closes it when it is cleared.
        opened = ov_open_callbacks(file, mDecoder, nullptr, 0, OggFileCallbacks());
        if (opened != 0)
            delete file;
    }
    else
    {
        TOggMem* mem = TOggMem::FromFile(file);
        oxClose(file);
        opened = mem ? ov_open_callbacks(mem, mDecoder, nullptr, 0, OggMemCallbacks()) : -1;
        if (opened != 0)
            TOggMem::ogg_mem_close(mem);
    }
    if (opened != 0)
    {
        oxWriteDbg("OGG file could not be opened");
        std::free(mDecoder);
        mDecoder = nullptr;
        return false;
    }

    vorbis_info* info = ov_info(mDecoder, -1);
    mSampleRate = info ? int32_t(info->rate) : 0;
    mChannels = info ? int32_t(info->channels) : 0;
    mSeconds = ov_time_total(mDecoder, -1);
    ogg_int64_t frames = ov_pcm_total(mDecoder, -1);
    mRawLength = frames > 0 ? uint64_t(frames) * uint64_t(mChannels) * 2 : 0;
    if (mSeconds < 0)
        mSeconds = 0;
    ov_pcm_seek(mDecoder, 0);
    mPosition = 0;
    return true;
}

uint32_t TOggDataSource::Read(void* buffer, uint32_t position, uint32_t count)
{
    if (!mDecoder || mChannels <= 0)
        return 0;
    if (position != mPosition)
    {
        // A seek that fails (past the end, or into damage) leaves the decoder where it was:
        // reading on would answer sound from the wrong place. The source has ended there, and
        // the next read seeks again.
        if (ov_pcm_seek(mDecoder, ogg_int64_t(position / (2u * uint32_t(mChannels)))) != 0)
        {
            mPosition = kPositionUnknown;
            return 0;
        }
        mPosition = position;
    }
    char* out = static_cast<char*>(buffer);
    uint32_t delivered = 0;
    while (delivered < count)
    {
        int bitstream = 0;
        long got = ov_read(mDecoder, out + delivered, int(count - delivered), 0, 2, 1, &bitstream);
        if (got == 0)
            break;
        if (got < 0)
        {
            // A damaged stream (a hole or bad packet): what came before it still plays, and the
            // source ends here rather than counting an error as sound.
            oxWriteDbg(str::getFormatted("OGG decode error %d at byte %d", int(got), int(position + delivered)));
            break;
        }
        delivered += uint32_t(got);
    }
    mPosition += delivered;
    return delivered;
}

} // namespace VT51
