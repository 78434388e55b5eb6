// TVLMgFxStars: a scripted particle effect (sparkling stars) that follows the position it is
// given; once stopped it lets its particles die out and then leaves its pool,
// TStorage<TVLMgFxStars, 0>. Effects that outlive their owner are reached through a weak handle
// (TVLMgFxStars::THandle), which reads empty once the pool has deleted the effect.
#pragma once

#include <memory>

#include "ox/str.h"
#include "ox/vectors.h"

class TFxSprite;

class TVLMgFxStars
{
public:
    // Answers nullptr once the pool has deleted the effect.
    class THandle
    {
    public:
        THandle() = default;
        explicit THandle(TVLMgFxStars* stars);
        TVLMgFxStars* get() const;
        explicit operator bool() const { return get() != nullptr; }

    private:
        TVLMgFxStars* mStars = nullptr;
        std::weak_ptr<bool> mAlive;
    };

    TVLMgFxStars(const VT51::str& script, int layer);
    virtual ~TVLMgFxStars();
    TVLMgFxStars(const TVLMgFxStars&) = delete;
    TVLMgFxStars& operator=(const TVLMgFxStars&) = delete;

    void SetPosition(const VT51::TVec2& position);
    // The script stops emitting ("gActive=false").
    void Stop();
    void Update();

    bool IsStopping() const { return mStopping; }
    const std::shared_ptr<TFxSprite>& GetParticles() const { return mParticles; }

private:
    std::shared_ptr<TFxSprite> mParticles;
    bool mStopping = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
