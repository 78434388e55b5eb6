// The game's text field: clearing the initial text on the first tap or key, the typing sounds,
// and the window that shows only while the field holds text.
#include <string>

#include "menus/customtextedit.h"
#include "ox/event.h"
#include "ox/soundmanager.h"
#include "screen_fixture.h"

using namespace VT51;

namespace menus_test {
namespace {

class CustomTextEditTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        StartScreenServices({"audio/sfx/menu/sfx_typing_01", "audio/sfx/menu/sfx_typing_02",
                             "audio/sfx/menu/sfx_typing_03", "audio/sfx/menu/sfx_typing_04"});
        mWindows->AddWindowType(TCustomTextEdit::kTypeName, TCustomTextEdit::ClassId());
    }

    // A field with its style keys (Lua table fields) and a window "create" beside it.
    TCustomTextEdit* MakeField(const std::string& keys)
    {
        mWindows->DoLuaString(mScreen, ("MakeDialog{ TextEdit{ name = 'name', x = 0, y = 0, w = 300, h = 40, " + keys +
                                        " }, Window{ name = 'create', x = 0, y = 50, w = 100, h = 40 } }")
                                           .c_str());
        return ChildAs<TCustomTextEdit>("name");
    }
    static std::string TextOf(TCustomTextEdit* field) { return field->GetText().get_utf8(); }
    // The sound instances playing.
    static size_t Sounds() { return TSoundManager::GetInstance()->GetInstanceCount(); }
};

TEST_F(CustomTextEditTest, TheFirstTapOnlyClearsTheInitialText)
{
    TCustomTextEdit* field = MakeField("label = 'player', clearinitial = true");
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("player", TextOf(field));
    EXPECT_FALSE(field->IsCleared());
    EXPECT_TRUE(field->OnMouseUp(TPoint(5, 5)));
    EXPECT_EQ("", TextOf(field));
    EXPECT_TRUE(field->IsCleared());
    field->SetText("ann");
    field->OnMouseUp(TPoint(5, 5));
    EXPECT_EQ("ann", TextOf(field)) << "later taps reach the entry";
}

// Enter is no typing: it confirms the suggested name, which stays.
TEST_F(CustomTextEditTest, TheFirstTypedKeyClearsTheInitialTextEvenWhenItIsRejected)
{
    const struct
    {
        const char* keys;
        const char* typed;
        const char* text;
    } cases[] = {
        {"label = 'player', clearinitial = true", "a", "a"},
        {"label = 'player', clearinitial = true, length = 0", "a", ""}, // refused, but the text went
        {"label = 'player'", "a", "playera"},                           // without the key nothing clears
        {"label = 'player', clearinitial = true", "\r", "player"},
    };
    for (const auto& c : cases)
    {
        TCustomTextEdit* field = MakeField(c.keys);
        ASSERT_NE(nullptr, field) << c.keys;
        field->OnChar(c.typed);
        EXPECT_EQ(std::string(c.text), TextOf(field)) << c.keys;
        for (TWindow* window : {static_cast<TWindow*>(field), Child("create")})
        {
            mScreen->OrphanChild(window);
            delete window;
        }
    }
}

TEST_F(CustomTextEditTest, TheEnableWindowFollowsWhetherTheFieldHoldsText)
{
    TCustomTextEdit* field = MakeField("enablewindow = 'create'");
    ASSERT_NE(nullptr, field);
    Child("create")->SetFlag(TWindow::kVisible, false);
    field->OnChar("a");
    EXPECT_TRUE(Visible("create")) << "the first accepted character shows it";
    field->OnChar("b");
    field->OnChar(str(uint32_t(TEvent::kBackspace)));
    EXPECT_TRUE(Visible("create")) << "one character left";
    field->OnChar(str(uint32_t(TEvent::kBackspace)));
    EXPECT_FALSE(Visible("create")) << "backspacing the last character hides it";
    EXPECT_EQ("", TextOf(field));

    // A backspace at the start (rejected), a paste and a cursor key change nothing.
    Child("create")->SetFlag(TWindow::kVisible, true);
    field->OnChar(str(uint32_t(TEvent::kBackspace)));
    EXPECT_TRUE(field->KeyHit(TTextEdit::kPaste, TEvent::kPaste));
    EXPECT_TRUE(field->KeyHit(TTextEdit::kEditKey, TEvent::kLeft));
    EXPECT_TRUE(Visible("create"));
}

TEST_F(CustomTextEditTest, AcceptedCharactersPlayATypingSoundAndRejectedOnesNone)
{
    TCustomTextEdit* field = MakeField("length = 2");
    ASSERT_NE(nullptr, field);
    const size_t before = Sounds();
    field->OnChar("a");
    field->OnChar("b");
    EXPECT_EQ(before + 2, Sounds());
    field->OnChar("c"); // the field is full
    EXPECT_EQ("ab", TextOf(field));
    EXPECT_EQ(before + 2, Sounds());
}

TEST_F(CustomTextEditTest, TextEditInLayoutsIsTheGameField)
{
    TCustomTextEdit* field = MakeField("clearinitial = true, enablewindow = 'create'");
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("create", std::string(field->GetEnableWindowName().get_utf8()));
}

} // namespace
} // namespace menus_test
