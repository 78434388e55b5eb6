// Arbitrary bytes as a leaderboard server reply, read by each reply parser in turn; the
// categories and the score list they leave behind are then walked.
#include <cstdint>
#include <string>

#include "ox/hiscores.h"
#include "ox/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VT51::TOxHiscores* client = [] {
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "RnV6ektleTE");
        VT51::TPlatform::SetConfig("hiscoreverbose", "1");
        return new VT51::TOxHiscores(false);
    }();
    const std::string reply(reinterpret_cast<const char*>(data), size);
    client->ParseReturnForErrors(reply.c_str());
    client->ParseCategoryData(reply.c_str());
    client->ParseScoreData(reply.c_str());

    VT51::str name;
    for (int i = 0; i < client->GetCategoryCount(); ++i)
        client->GetCategoryName(i, &name);
    int score = 0, rank = 0;
    for (int i = 0; i < client->GetScoreCount(false); ++i)
        client->GetScore(false, i, &rank, &name, nullptr, &score, nullptr);
    client->GetUserGlobalScore(&score, &rank, &name);
    return 0;
}
