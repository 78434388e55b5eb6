// TAppDelegate: receives the application's life-cycle messages (launch finished, became
// active, will resign active, memory warning, will terminate), builds the window and the
// drawing view, and drives the engine's staged initialisation from the frame pump's ticks.
#pragma once

#include <cstdint>
#include <memory>

namespace VT51 {

class TAppController;
class TBootstrapper;
class TGLView;
class TGLViewController;

class TAppDelegate
{
public:
    TAppDelegate();
    virtual ~TAppDelegate(); // dealloc

    void AwakeFromNib();
    // The window (the "main screen"), the view controller and the drawing view.
    void SetupViews();
    void ApplicationDidFinishLaunching();
    // Asked by every tick: stage 0 assembles the services (false), stage 1 starts the game
    // (true), later stages answer true.
    bool ContinueInitialization();
    void ApplicationDidBecomeActive();
    void ApplicationWillResignActive();
    void ApplicationDidReceiveMemoryWarning();
    void ApplicationWillTerminate();

    TGLView* GetView() const { return mView; }
    TGLViewController* GetViewController() const { return mViewController.get(); }
    TAppController* GetAppController() const { return mAppController.get(); }
    TBootstrapper* GetBootstrapper() const { return mBootstrapper; }
    int32_t GetInitializationStage() const { return mInitializationStage; }

    // The size of the window the drawing view fills (the tablet's landscape screen).
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

private:
    TGLView* mView = nullptr;
    TBootstrapper* mBootstrapper = nullptr;
    std::unique_ptr<TAppController> mAppController;
    int32_t mInitializationStage = 0;
    bool mDidApplicationFinishLaunching = false;
    bool mDidApplicationBecomeActive = false;

    // Owned here: the desktop has no window server object keeping them.
    std::unique_ptr<TGLView> mOwnedView;
    std::unique_ptr<TGLViewController> mViewController;
};

} // namespace VT51
