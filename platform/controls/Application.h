#pragma once
// TApplication and the Application global: the program's run loop, its forms and the one place
// where exceptions raised by event handlers end up.
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/controls/EventLoop.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Exceptions.h"

#include <functional>
#include <string>

namespace oi {

// Exceptions are C++ objects outside the class tree: their type record only names them.
OI_DECLARE_OPAQUE(Exception, tkRecord)
OI_DECLARE_EVENT(TExceptionEvent, void, (TObject* Sender, const Exception& E))

class TApplication : public TComponent {
    OI_DECLARE_CLASS(TApplication, TComponent)
public:
    // Becomes the Application global while it lives.
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Starts Qt's application object when none runs yet and registers the control classes.
    void Initialize();
    // Creates a form of class T owned by the application, storing it in `reference` before the
    // form's constructor runs, then reads its form file and runs OnCreate; the first form
    // created becomes MainForm.
    template <class T>
    void CreateForm(T*& reference)
    {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            ::new (memory) T(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        FormCreated(reference);
    }
    // Shows the main form and runs the event loop until the main form closes or Terminate.
    void Run();
    // Handles the events waiting now, then returns.
    void ProcessMessages();
    // Ends Run.
    void Terminate();
    bool Terminated() const { return EventLoops.Terminated; }
    // The exception of an event handler: OnException when assigned, else a message box.
    void HandleException(TObject* sender, const Exception& error);
    // Shows the exception's message in a message box.
    void ShowException(const Exception& error);

    TCustomForm* MainForm() const { return EventLoops.MainForm; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title);

    TExceptionEvent OnException;

private:
    void FormCreated(TCustomForm* form);

    std::string FTitle;
    bool FOwnsQtApplication = false;
};

// The Application global: the application object, or null while none exists. Reaching a
// member while there is none raises EInvalidOperation saying how to make it, where a plain
// pointer would crash.
class TApplicationRef {
public:
    constexpr TApplicationRef() = default;
    TApplicationRef(const TApplicationRef&) = delete;
    TApplicationRef& operator=(TApplication* application)
    {
        FApplication = application;
        return *this;
    }
    operator TApplication*() const { return FApplication; }
    TApplication* operator->() const;

private:
    TApplication* FApplication = nullptr;
};

extern TApplicationRef Application;

} // namespace oi
