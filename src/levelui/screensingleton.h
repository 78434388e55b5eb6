// A singleton a level screen makes for itself (its score system), held so that it belongs to the
// newest screen holding one: a screen opened in place of one of its kind (the developers' console
// reopens any level) makes its own before the screen it replaces is deleted, and that one's
// deletion must leave the new one alone.
//
//   levelui::TScreenSingleton<TLRScoreSys> mScoreSys; // made with the window, deleted with it
#pragma once

namespace levelui {

template <class TSingleton>
class TScreenSingleton
{
public:
    TScreenSingleton()
    {
        TSingleton::Create();
        sHolder = this;
    }
    ~TScreenSingleton()
    {
        if (sHolder != this)
            return;
        TSingleton::Delete();
        sHolder = nullptr;
    }
    TScreenSingleton(const TScreenSingleton&) = delete;
    TScreenSingleton& operator=(const TScreenSingleton&) = delete;

private:
    static inline const TScreenSingleton* sHolder = nullptr;
};

} // namespace levelui
