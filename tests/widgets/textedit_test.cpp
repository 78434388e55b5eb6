// Text windows and text entries: labels, the size error, bounds without a graphic, links that
// press buttons; typing, length notices, filters, passwords, paste, hot keys and the cursor.
#include <memory>
#include <string>
#include <vector>

#include "ox/button.h"
#include "ox/text.h"
#include "ox/textedit.h"
#include "ox/textgraphic.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

// An entry that records the notices of refused keys and pastes from its own clipboard.
class TRecordingEntry : public TTextEdit
{
public:
    bool KeyHit(EKeyType kind, int character) override
    {
        if (kind == kRejected)
            mRejected.push_back(character);
        return TTextEdit::KeyHit(kind, character);
    }
    str ClipboardText() const override { return mClipboard; }

    std::vector<int> mRejected;
    str mClipboard;
};

class TextEditTest : public WidgetTest
{
protected:
    TRecordingEntry* Entry(const std::string& keys)
    {
        return Make<TRecordingEntry>(mSink, "{ name = 'entry', x = 10, y = 10, w = 200, h = 30" + keys + " }");
    }
    // Types each character of the UTF-8 text as a character event; answers how many were handled.
    int Type(TTextEdit* entry, const char* text)
    {
        int handled = 0;
        const str s(text);
        for (int i = 0; i < s.length_u(); ++i)
            handled += entry->OnChar(str(s[i]));
        return handled;
    }
    int ChangeMessages() { return CountMessages(TMessage::kTextEditChanged); }
    int CountMessages(int type)
    {
        int count = mManager->GetQueuedMessageCount();
        (void)type;
        Update(); // delivered to the script, which drops them
        return count;
    }
    std::string Shown(TTextEdit* entry) { return entry->GetGraphic()->GetText().get_utf8(); }
};

struct TTypingCase
{
    const char* what;
    const char* style;
    const char* typed;
    const char* text;
    int messages;
    std::vector<int> rejected;
};

TEST_F(TextEditTest, TypingTable)
{
    const TTypingCase cases[] = {
        {"plain", "", "abc", "abc", 3, {}},
        {"length notice", ", length = 3", "abcd", "abc", 3, {'d'}},
        {"default length 10", "", "0123456789X", "0123456789", 10, {'X'}},
        {"ignored space", ", ignore = ' '", "a b", "ab", 3, {}},
        {"control characters", "", "a\x01", "a", 2, {}},
        {"accent refused without utf8", ", utf8 = false", "\xC3\xA9", "", 0, {}},
        {"accent with utf8", "", "\xC3\xA9", "\xC3\xA9", 1, {}},
        {"accent in a password", ", utf8 = false, password = true", "\xC3\xA9", "\xC3\xA9", 1, {}},
        {"backspace at the start", "", "\x7F", "", 0, {127}},
        {"backspace", "", "ab\x7F", "a", 3, {}},
    };
    for (const TTypingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TRecordingEntry* entry = Entry(c.style);
        Update();
        Type(entry, c.typed);
        EXPECT_EQ(c.text, std::string(entry->GetText().get_utf8()));
        EXPECT_EQ(c.messages, ChangeMessages());
        EXPECT_EQ(c.rejected, entry->mRejected);
        mSink->OrphanChild(entry);
        delete entry;
    }
}

TEST_F(TextEditTest, APasswordShowsAsterisksAndTheCursorOnlyWhileFocused)
{
    Testing::TFakeTime time(1000);
    TRecordingEntry* secret = Entry(", password = true");
    TRecordingEntry* other = Make<TRecordingEntry>(mSink, "{ name = 'other', x = 10, y = 50, w = 200, h = 30 }");
    Type(secret, "ab");
    EXPECT_EQ("ab", std::string(secret->GetText().get_utf8()));
    EXPECT_EQ("**", Shown(secret));

    mManager->SetFocus(secret);
    time.Advance(450); // second half of the blink period
    secret->UpdateText();
    other->UpdateText();
    EXPECT_EQ("**<cursor>", Shown(secret));
    EXPECT_EQ("", Shown(other));
    time.Advance(400); // first half again
    secret->UpdateText();
    EXPECT_EQ("**", Shown(secret));

    time.Advance(400);
    mManager->SetFocus(other);
    secret->UpdateText();
    other->UpdateText();
    EXPECT_EQ("**", Shown(secret));
    EXPECT_EQ("<cursor>", Shown(other));
}

// An entry that logs when it takes and gives back the keyboard (focus gained and lost).
class TKeyboardLogEntry : public TTextEdit
{
public:
    void OnSetFocus(TWindow* previous) override
    {
        if (mLog)
            mLog->push_back(GetName().get_utf8() + std::string(" takes the keyboard"));
        TTextEdit::OnSetFocus(previous);
    }
    void OnLoseFocus(TWindow* next) override
    {
        if (mLog)
            mLog->push_back(GetName().get_utf8() + std::string(" gives it back"));
        TTextEdit::OnLoseFocus(next);
    }
    std::vector<std::string>* mLog = nullptr;
};

// A dialog's name field hidden with the focus, and another field focused: the first gives the
// keyboard back at once, before the second takes it, never later (when its blinking noticed
// the loss, it hid the keyboard the second one had just shown, and typing went nowhere).
TEST_F(TextEditTest, AnEntryGivesTheKeyboardBackBeforeTheNextOneTakesIt)
{
    std::vector<std::string> log;
    auto* first = Make<TKeyboardLogEntry>(mSink, "{ name = 'first', x = 10, y = 10, w = 200, h = 30 }");
    auto* second = Make<TKeyboardLogEntry>(mSink, "{ name = 'second', x = 10, y = 50, w = 200, h = 30 }");
    first->mLog = second->mLog = &log;
    mManager->SetFocus(first);
    first->SetFlag(TWindow::kVisible, false);
    mManager->SetFocus(second);
    first->UpdateText();
    second->UpdateText();
    EXPECT_EQ(log, (std::vector<std::string>{"first takes the keyboard", "first gives it back",
                                             "second takes the keyboard"}));
    mManager->SetFocus(second);
    EXPECT_EQ(log.back(), "second takes the keyboard") << "focused again, it takes the keyboard again";
    EXPECT_EQ(log.size(), 4u) << "and gives nothing back to itself";

    // Hidden with the focus, an entry types nothing: the keys go on to its dialog's buttons.
    second->SetFlag(TWindow::kVisible, false);
    EXPECT_FALSE(second->OnChar("a"));
    EXPECT_EQ("", std::string(second->GetText().get_utf8()));
    first->mLog = second->mLog = nullptr; // the fixture's end takes the focus away again
}

TEST_F(TextEditTest, TypedMarkupShowsAsWritten)
{
    TRecordingEntry* entry = Entry(", length = 20");
    Type(entry, "<b>x\\");
    EXPECT_EQ("<b>x\\", std::string(entry->GetText().get_utf8()));
    EXPECT_EQ("\\<b>x\\\\", Shown(entry));
}

TEST_F(TextEditTest, PasteReplacesTheWholeTextCutToTheMaximum)
{
    TRecordingEntry* entry = Entry(", ignore = '-'");
    Type(entry, "xyz");
    entry->mClipboard = "01-23456789ABCDE";
    EXPECT_TRUE(entry->OnKeyDown('V', 2));
    EXPECT_EQ("012345678", std::string(entry->GetText().get_utf8())); // cut to 10, then the '-' dropped

    entry->mClipboard = "";
    EXPECT_FALSE(entry->OnKeyDown('V', 2)); // nothing to paste: a Ctrl key goes on
    EXPECT_EQ("012345678", std::string(entry->GetText().get_utf8()));
}

TEST_F(TextEditTest, PlainKeysStopAtTheEntryAndControlKeysReachTheDialogsHotKeys)
{
    EXPECT_TRUE(Entry("")->OnKeyDown('S', 0));
    EXPECT_TRUE(Entry("")->OnKeyDown('S', 1));
    EXPECT_FALSE(Entry("")->OnKeyDown('S', 2));

    // Through the window manager: Ctrl+S in the focused entry presses the dialog's "save".
    TRecordingEntry* entry = Entry("");
    int presses = 0;
    struct TCount : TButton::Action
    {
        int* count;
        explicit TCount(int* c) : count(c) {}
        void DoAction(TButton*) override { ++*count; }
    };
    TButton* save = Make<TButton>(mSink, "{ name = 'save', x = 10, y = 100, w = 50, h = 20 }");
    save->SetCommand(new TCount(&presses));
    mDialog->AddHotkey("ctrl-s", "save");
    mManager->SetFocus(entry);
    Send(TEvent::kKeyDown, 0, 0, 'S', 2);
    EXPECT_EQ(1, presses);
    Send(TEvent::kKeyDown, 0, 0, 'S', 0);
    EXPECT_EQ(1, presses);
}

TEST_F(TextEditTest, TheLabelIsTheInitialTextAsWritten)
{
    TRecordingEntry* entry = Entry(", label = '#name'");
    EXPECT_EQ("#name", std::string(entry->GetText().get_utf8()));
    EXPECT_EQ(5, entry->GetCursor());
}

// ---- text windows ----

TEST_F(TextEditTest, TextLabelsAndTheirFonts)
{
    mManager->EnableStringTable(true);
    TText* hashed = Make<TText>(mSink, "{ w = 100, h = 20, label = '#word' }");
    TText* number = Make<TText>(mSink, "{ w = 100, h = 20, label = '12.50' }");
    EXPECT_EQ("word", std::string(hashed->GetText().get_utf8()));
    EXPECT_EQ("12.50", std::string(number->GetText().get_utf8()));
    EXPECT_EQ(16u, hashed->GetGraphic()->GetLineHeight());
    EXPECT_EQ(TColor(0, 1, 0, 1), hashed->GetGraphic()->GetColor());
    mManager->EnableStringTable(false);
    TText* literal = Make<TText>(mSink, "{ w = 100, h = 20, label = '#word' }");
    EXPECT_EQ("#word", std::string(literal->GetText().get_utf8()));
    TText* zeroSize = Make<TText>(mSink, "{ w = 100, h = 20, font = { 'fonts/none.mvec', 0 } }");
    EXPECT_EQ(12u, zeroSize->GetGraphic()->GetLineHeight());
}

TEST_F(TextEditTest, AZeroSizedTextWindowReportsAndAnswersEmptyBounds)
{
    Testing::TDebugCapture capture;
    TText* text = Make<TText>(mSink, "{ name = 'flat', w = 0, h = 20, label = '#x' }");
    EXPECT_TRUE(capture.Contains("ERROR: Attempting to create text window of size(0,0): named 'flat'"));
    EXPECT_EQ(nullptr, text->GetGraphic());
    TRect bounds(1, 2, 3, 4);
    text->GetTextBounds(&bounds);
    EXPECT_EQ(TRect(0, 0, 0, 0), bounds);
    EXPECT_EQ("", std::string(text->GetText().get_utf8()));
    text->SetText("ignored");
    EXPECT_FALSE(text->OnMouseDown(TPoint(1, 1)));
}

TEST_F(TextEditTest, APressAndReleaseOnALinkRunsTheNamedButtonsCommandOnce)
{
    int presses = 0;
    struct TCount : TButton::Action
    {
        int* count;
        explicit TCount(int* c) : count(c) {}
        void DoAction(TButton*) override { ++*count; }
    };
    Make<TButton>(mSink, "{ name = 'go', x = 0, y = 150, w = 20, h = 20 }")->SetCommand(new TCount(&presses));
    TText* text =
        Make<TText>(mSink, "{ x = 0, y = 0, w = 280, h = 40, label = '<a id=\"go\">GO GO GO</a> and plain words' }");
    ASSERT_FALSE(text->GetGraphic()->Pick(TPoint(8, 8)).empty());
    // Screen: the sink sits at (10, 10).
    Click(18, 18);
    EXPECT_EQ(1, presses);
    // Released elsewhere: nothing runs.
    Send(TEvent::kMouseDown, 18, 18);
    Send(TEvent::kMouseUp, 260, 18);
    EXPECT_EQ(1, presses);
}

} // namespace
} // namespace VT51::test
