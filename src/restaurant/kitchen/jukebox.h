// TLRJukeBox: the jukebox. The heroine who goes to it stays while a tune starts; when the start
// time has run out the level raises the mood of every waiting guest, the jukebox plays (five
// notes fly out, 0.2 s apart) and then rests before it can be used again, a gauge showing the
// rest. The level drives two transitions itself: boost due (2) to playing (3), and starting (1)
// back to ready (0) when the heroine has left during the start.
// Object file "o_jukebox", keys "tune_time", "rest_time" (seconds), "texture" (an animation with
// the timelines "ready", "work" and "close"), "texture_progress", "texture_progress_pos", "sound".
#pragma once

#include "ox/animatedsprite.h"
#include "ox/str.h"
#include "restaurant/kitchen/object.h"

class TLRJukeBox : public TLRObject
{
public:
    enum eState
    {
        kStateReady = 0,
        kStateStarting = 1,
        kStateBoostDue = 2,
        kStatePlaying = 3,
        kStateNew = 4, // constructed, not yet initialised
    };

    static constexpr int kNotesPerTune = 5;
    static constexpr float kNoteInterval = 0.2f;

    TLRJukeBox();
    ~TLRJukeBox() override;

    eObjectID GetObjectID() const override { return kObjJukebox; }
    bool IsObjectID(eObjectID id) const override { return id == kObjJukebox; }
    // Rests first: the first use comes after one rest time, with no tune played.
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The picture and the gauge.
    void SetTint(const VT51::TColor& color) override;

    // Ready: the tune starts (its sound plays). True while it is starting, so the heroine stays.
    virtual bool Interact();
    // The entry actions of the new state; the current state again does nothing.
    void SetState(int state);
    int GetState() const { return mState; }
    // The gauge shows the part of the rest gone by.
    void UpdateProgress();

    float GetTimer() const { return mTimer; }
    int GetNotesLeft() const { return mNotesLeft; }
    const VT51::TAnimatedSpritePtr& GetPicture() const { return mPicture; }
    const VT51::TSpritePtr& GetGauge() const { return mGauge; }

private:
    void PlayTimeline(const char* name);
    // One note when its time has come; the picture closes after the last.
    void SendNotes(float seconds);

    VT51::TAnimatedSpritePtr mPicture;
    VT51::TSpritePtr mGauge;
    int mState = kStateNew;
    float mStartTime = 0.0f;
    float mRestTime = 0.0f;
    float mTimer = 0.0f;
    int mNotesLeft = 0;
    float mNoteTimer = 0.0f;
    VT51::str mSound;
};
