/*
 * Runs the jukebox as a timed state machine with one countdown, mTimer, that serves both the start
 * of a tune and the rest after it. Init enters the playing state, whose countdown leads to ready;
 * Interact moves ready to starting, and Update turns an expired start into boost due. Update does
 * nothing in that state, so the machine waits there until SetState is called from outside.
 * Transitions go through SetState, which sets up the timers, timeline and gauge that the new state
 * needs.
 */
#include "restaurant/kitchen/jukebox.h"

#include "restaurant/kitchen/countdown.h"
#include "restaurant/kitchen/gauge.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/curveeffects.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr int kJukeboxGaugeLayer = -1; // behind the picture

} // namespace

TLRJukeBox::TLRJukeBox() : mPicture(TAnimatedSprite::Create(0)), mGauge(TSprite::Create(kJukeboxGaugeLayer))
{
    kitchen::RunOnGameClock(*mPicture);
    mPicture->AddChild(mGauge);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mPicture);
}

TLRJukeBox::~TLRJukeBox()
{
    fx::RemoveFromOverlay(mPicture);
}

void TLRJukeBox::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    mStartTime = kitchen::AttributeFloat(level, "tune_time");
    mRestTime = kitchen::AttributeFloat(level, "rest_time");
    if (TResourceManager* resources = TResourceManager::GetInstance())
    {
        resources->ClearLoadQueue();
        mPicture->SetTexture(resources->GetAnimTexture(kitchen::AttributeText(level, "texture")));
        mGauge->SetTexture(resources->GetTexture(kitchen::AttributeText(level, "texture_progress"), true));
    }
    mSound = kitchen::AttributeText(level, "sound");
    mGauge->SetVisible(false);
    fx::SetTranslation(*mGauge, kitchen::AttributeVec2(level, "texture_progress_pos"));

    // A rest before the first use, silent and closed.
    SetState(kStatePlaying);
    // SetState has just loaded five notes and the "work" timeline; both are undone here so that
    // only the rest remains.
    mNotesLeft = 0;
    PlayTimeline("close");
    UpdateProgress();
}

bool TLRJukeBox::Interact()
{
    if (mState == kStateReady)
    {
        SetState(kStateStarting);
        kitchen::PlaySound(mSound);
    }
    return mState == kStateStarting;
}

void TLRJukeBox::SetState(int state)
{
    // Without this test a repeated call would reload the countdown and the notes of a state that
    // is already running.
    if (state == mState)
        return;
    switch (state)
    {
    case kStateReady:
        // Loaded here but counted down only while starting, so a start that was broken off begins
        // again with the full time.
        mTimer = mStartTime;
        PlayTimeline("ready"); // the gauge stays as it is: whole after a rest
        break;
    case kStateStarting:
    case kStateBoostDue: mGauge->SetVisible(false); break;
    case kStatePlaying:
        PlayTimeline("work");
        mTimer = mRestTime;
        mNotesLeft = kNotesPerTune;
        mNoteTimer = kNoteInterval;
        mGauge->SetVisible(true);
        break;
    default: break;
    }
    mState = state;
}

void TLRJukeBox::Update(float seconds)
{
    switch (mState)
    {
    case kStateStarting:
        mTimer -= seconds;
        if (mTimer < 0.0f)
            SetState(kStateBoostDue);
        break;
    case kStatePlaying:
        SendNotes(seconds);
        mTimer -= seconds;
        // Must come before SetState: entering ready puts the start time into mTimer, and the gauge
        // would then measure the wrong countdown.
        UpdateProgress();
        if (mTimer < 0.0f)
            SetState(kStateReady);
        break;
    default: break;
    }
}

void TLRJukeBox::SendNotes(float seconds)
{
    if (mNotesLeft <= 0)
        return;
    mNoteTimer -= seconds;
    if (mNoteTimer > 0.0f)
        return;
    new TVLFXNote(); // its pool owns it
    --mNotesLeft;
    // The overshoot is dropped and a call sends at most one note: with frames of 0.15 s the timer
    // goes 0.2, 0.05, -0.1, so notes come 0.3 s apart.
    mNoteTimer = kNoteInterval;
    if (mNotesLeft == 0)
        PlayTimeline("close");
}

void TLRJukeBox::UpdateProgress()
{
    kitchen::SetGaugeFill(*mGauge, kitchen::CountdownFill(mTimer, mRestTime));
}

void TLRJukeBox::PlayTimeline(const char* name)
{
    mPicture->Stop();
    mPicture->Play(str(name));
}

void TLRJukeBox::SetLayer(int layer)
{
    mPicture->SetLayer(layer, true);
    TLRObject::SetLayer(layer);
}

void TLRJukeBox::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mPicture, position);
    TLRObject::SetPosition(position);
}

void TLRJukeBox::SetTint(const TColor& color)
{
    mPicture->mDrawSpec.mTint = color;
    mGauge->mDrawSpec.mTint = color;
}
