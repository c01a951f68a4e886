// The account screen and the QR dialog on the headless engine, against the account service on
// 127.0.0.1: the checks before a request, the panel flow of a login, the login listener's one
// call, the start-up's request for a legal-name registration, and the QR pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "TRPassServiceFixture.h"
#include "client/ClientComponents.h"
#include "client/login/QRCodeDialog.h"
#include "client/login/TRPassUI.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Node.h"
#include "platform/primitives/QrCode.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widgets.h"
#include "text/LString.h"
#include "text/LanguageEnum.h"
#include "text/Localization.h"
#include "text/LocalizedDict.h"
#include "text/LocalizedUtil.h"
#include "text/TextHelper.h"

namespace client {
namespace {

using text::LanguageEnum;

// The answer a finished login gives the listener, compared as text, so the order of the keys
// counts. The openid and token are those in the service's replies (open_id o-1, tok-secret), and
// the appid is the "tarn-app" that Open passes to Show.
constexpr const char* kResult =
    R"({"type":"tarn","appid":"tarn-app","openid":"o-1","token":"tok-secret"})";

// Puts the whole account UI on top of the service fixture: registered components, loaded English
// texts and a menu stack under the root. A test calls Start first, then Open, drives the screen
// through node paths below it, and reads what came out of it in results, tips, the wait counters
// and the shell's recorded calls.
class AccountScreen : public testing::TRPassServiceFixture {
  protected:
    AccountScreen() {
        platform::RegisterWidgets(engine->Components());
        text::RegisterTextComponents(engine->Components());
        RegisterClientComponents(engine->Components());
        UseLanguage(LanguageEnum::en);
        // Counted apart so that a test can compare the two: equal counts mean that no waiting
        // indicator was left on the screen.
        notices.onWait = [this] { ++waitShown; };
        notices.onHide = [this] { ++waitHidden; };
        platform::Node* stack = engine->Root()->CreateChild("Menu");
        stack->SetRectTransform(platform::RectTransform::Stretch());
        stack->AddComponent<platform::Canvas>();
        menu = stack->AddComponent<foundation::ModMenu>();
    }
    // Language and dictionary are static and outlive the test, so they are reset here for the next
    // one in the same process. This body runs before the base destructor destroys the client.
    ~AccountScreen() override {
        text::Localization::Init(LanguageEnum::unkonwn);
        text::LocalizedDict::Ins().UnLoad();
    }

    // Drops the loaded dictionary, sets the language and only then loads the three text tables, so
    // that they are read under the new language. Screens opened before the switch are not touched
    // here, so tests switch first and open afterwards.
    void UseLanguage(LanguageEnum language) {
        text::LocalizedDict::Ins().UnLoad();
        text::Localization::Init(language);
        text::LString::Load_TarnText();
        text::LString::Load_ScriptText();
        text::LString::Load_UIPrefabText();
    }

    // Opens the screen with a listener that records every call.
    TRPassUI* Open(TRPassUIType type) {
        // Stays null if Show has handed over no screen by the end of the one frame below, which
        // callers can assert on before they use the result.
        TRPassUI* opened = nullptr;
        TRPassUI::Show(
            "tarn-app", [this](const json::JObject& result) { results.push_back(result); }, type,
            [&opened](TRPassUI* screen) { opened = screen; });
        engine->RunFrame();
        return opened;
    }
    // Searches the scene instead of remembering a pointer, so null means that the screen has
    // really left the tree.
    TRPassUI* OpenScreen() const {
        auto screens = engine->Root()->GetComponentsInChildren<TRPassUI>();
        return screens.empty() ? nullptr : screens.front();
    }
    // A missing path is reported as a failure with the path in its message, but the test goes on
    // and gets null back; Shown copes with that null.
    platform::Node* Part(TRPassUI* screen, const std::string& path) {
        platform::Node* node = screen->GetNode()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // Looks at the whole chain of parents: a button inside a hidden panel counts as not shown even
    // if it is active itself.
    bool Shown(TRPassUI* screen, const std::string& path) {
        platform::Node* node = Part(screen, path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    // The panels that show, by name.
    std::vector<std::string> ShownPanels(TRPassUI* screen) {
        std::vector<std::string> shown;
        // The fixed order here is the order of the result. Comparing with a list of one name
        // therefore also proves that the other four panels are hidden.
        for (const char* panel : {"Login", "Register", "FindPassword", "BindCard", "About"}) {
            if (Shown(screen, std::string("Panels/") + panel)) shown.push_back(panel);
        }
        return shown;
    }
    // The path must lead to a node with an InputField, since the component is used without a
    // check.
    void Type(TRPassUI* screen, const std::string& path, const std::string& text) {
        Part(screen, path)->GetComponent<platform::InputField>()->SetText(text);
    }
    void Agree(TRPassUI* screen, const std::string& path, bool on) {
        Part(screen, path)->GetComponent<platform::Toggle>()->SetIsOn(on);
    }
    // Turns the path below the screen into a full scene path for the bot. The ASSERT leaves only
    // this helper: the calling test continues after a failed tap, with the bot's error in the
    // report.
    void Tap(TRPassUI* screen, const std::string& path) {
        ASSERT_TRUE(bot.Tap(screen->GetNode()->Path() + "/" + path)) << bot.Error();
    }
    // The addresses the client asked the shell to open, in order, taken from the first argument of
    // each recorded op17 call. Nothing here empties the record, so an unchanged size later in a
    // test shows that no further page was opened.
    std::vector<std::string> OpenedPages() {
        std::vector<std::string> urls;
        for (const auto& args : shell.CallsOf("op17"))
            urls.push_back(*args.at(0).As<std::string>());
        return urls;
    }

    // Set in the constructor and owned by the Menu node; tests use it to close screens from
    // outside.
    foundation::ModMenu* menu = nullptr;
    // The engine is a member of the base class, so it already exists when this initializer runs.
    platform::Automation bot{*engine};
    std::vector<json::JObject> results;
    int waitShown = 0;
    int waitHidden = 0;
};

// One screen serves all the rows. Each row writes all four inputs again, so nothing is left over
// from the row before, and the request count is checked once at the end for all of them.
TEST_F(AccountScreen, RegistrationChecksStopAtTheFirstFailureWithoutARequest) {
    Start(true);
    TRPassUI* screen = Open(TRPassUIType::Register);
    ASSERT_NE(screen, nullptr);
    struct Case {
        bool agreed;
        const char *user, *password, *repeated, *key;
    };
    // The rows follow the order of the checks. In the third, password and repetition are both
    // empty and the text for the missing password is expected, so the earlier check wins; the
    // fourth fills the password and reaches the next check.
    const Case cases[] = {
        {false, "player1", "secret1", "secret1", "UI_TRPASSUI_DOCHECK"},
        {true, "", "secret1", "secret1", "UI_TRPASSUI_DOLOGIN"},
        {true, "player1", "", "", "UI_TRPASSUI_DOLOGIN_1"},
        {true, "player1", "secret1", "", "UI_TRPASSUI_DOREGISTER"},
        {true, "abc12", "secret1", "secret1", "UI_TRPASSUI_DOREGISTER_1"},  // 5 characters
        {true, "player1", "pass word", "pass word", "UI_TRPASSUI_DOREGISTER_2"},
        {true, "player1", "pass-word", "pass-word", "UI_TRPASSUI_DOREGISTER_2"},
        {true, "player1", "secret1", "secret2", "UI_TRPASSUI_DOREGISTER_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Type(screen, "Panels/Register/UserName", c.user);
        Type(screen, "Panels/Register/Password", c.password);
        Type(screen, "Panels/Register/Check", c.repeated);
        Agree(screen, "Panels/Register/Agree", c.agreed);
        // Emptied before the tap, so that the comparison below also fails if one press shows two
        // messages.
        tips.clear();
        Tap(screen, "Panels/Register/RegisterButton");
        const std::string text = text::LocalizedUtil::T(c.key);
        EXPECT_NE(text, c.key);  // the player reads the table's text, not the key
        EXPECT_EQ(tips, std::vector<std::string>{text});
        EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"Register"});
    }
    // Neither a request nor a waiting indicator for any row: the checks end the press before the
    // network is involved.
    EXPECT_TRUE(server.Seen().empty());
    EXPECT_EQ(waitShown, 0);
}

// The language is English here, yet the expected texts are Chinese literals: these messages do not
// follow the chosen language, unlike those of the registration panel.
TEST_F(AccountScreen, LegalNameChecksShowTheFixedTextsWithoutARequest) {
    Start(true);
    TRPassUI* screen = Open(TRPassUIType::BindCard);
    ASSERT_NE(screen, nullptr);
    // The name is checked before the number: the first two rows carry a number that the later
    // accepted registration also uses, and fail on the name alone. The others have a good name and
    // fail on the number.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"", "110101199003071234", "请输入姓名"},
        {"Tom", "110101199003071234", "您输入的姓名不正确"},
        {"王小明", "", "请输入身份证号"},
        {"王小明", "123456200013011234", "您输入的身份证号不正确"},  // month 13
        {"王小明", "123456000101123", "您输入的身份证号不正确"},     // 15 digits
    };
    for (const auto& [name, number, expected] : cases) {
        SCOPED_TRACE(expected);
        Type(screen, "Panels/BindCard/Name", name);
        Type(screen, "Panels/BindCard/CardID", number);
        tips.clear();
        Tap(screen, "Panels/BindCard/BindButton");
        EXPECT_EQ(tips, std::vector<std::string>{expected});
    }
    EXPECT_TRUE(server.Seen().empty());
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"BindCard"});
}

// Each way of leaving must give the listener exactly one call with an absent value, so that a
// caller waiting for the login is told that none took place.
TEST_F(AccountScreen, ClosingBeforeALoginCallsTheListenerWithNoneOnce) {
    Start(true);
    for (const char* way : {"back key", "close button", "stack back"}) {
        SCOPED_TRACE(way);
        results.clear();
        TRPassUI* screen = Open(TRPassUIType::Login);
        ASSERT_NE(screen, nullptr);
        // Compared through std::string, because == on two C strings would compare their addresses.
        if (std::string(way) == "back key") {
            bot.Key("Escape");
        } else if (std::string(way) == "close button") {
            Tap(screen, "Panels/Login/Close");
        } else {
            menu->Back(true);
        }
        // More frames than closing needs, so that a second call to the listener would have arrived
        // before the count is checked.
        engine->RunFrames(3);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].IsAbsent());
        // The stack must have let go of its page as well; otherwise the next round would open on
        // top of a closed screen.
        EXPECT_TRUE(menu->Pages.empty());
        EXPECT_EQ(OpenScreen(), nullptr);
    }
}

// Two situations in which Escape must not close the account screen: another dialog lies above it,
// or a request is still under way. Once neither holds, the same key closes it.
TEST_F(AccountScreen, BackKeyClosesTheTopDialogFirstAndWaitsForAPendingAnswer) {
    Start(true);
    TRPassUI* screen = Open(TRPassUIType::Login);
    ASSERT_NE(screen, nullptr);
    QRCodeDialog::Show("https://example.test/qr");
    engine->RunFrame();
    bot.Key("Escape");
    engine->RunFrames(2);
    EXPECT_TRUE(engine->Root()->GetComponentsInChildren<QRCodeDialog>().empty());
    // The same pointer as before, so the screen stayed open under the dialog and was not built
    // anew.
    EXPECT_EQ(OpenScreen(), screen);
    EXPECT_TRUE(results.empty());

    // A request that never answers holds the key until its time-out has been told.
    TRPassLogin::RequestTimeout() = 0.3;
    // The server takes the request and gives no answer, so only the client's time-out can end the
    // wait.
    kind = Kind::Silent;
    Type(screen, "Panels/Login/UserName", "player1");
    Type(screen, "Panels/Login/Password", "pw-secret");
    Agree(screen, "Panels/Login/Check", true);
    Tap(screen, "Panels/Login/LoginButton");
    bot.Key("Escape");
    engine->RunFrames(2);
    EXPECT_EQ(OpenScreen(), screen);
    // Finish gives up after 300 rounds with waits of 0.01 s, some 3 s in all. The 0.3 s set above
    // fits into that; the 20 s which the fixture puts back afterwards would not.
    Finish([&] { return !tips.empty(); });
    EXPECT_EQ(tips, std::vector<std::string>{
                        text::LocalizedUtil::T("GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1")});
    // A time-out is told to the player but is no result for the listener, since the player can
    // still try again.
    EXPECT_TRUE(results.empty());
    bot.Key("Escape");
    engine->RunFrames(2);
    EXPECT_EQ(OpenScreen(), nullptr);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].IsAbsent());
    // The request that timed out must have taken its waiting indicator down too.
    EXPECT_EQ(waitShown, waitHidden);
}

// The longest path through the screen: refused login, accepted login without a legal name, refused
// registration, accepted registration. The listener hears nothing until the last step.
TEST_F(AccountScreen, LoginWithoutLegalNameAsksForItAndABoundRegistrationCloses) {
    Start(true);
    TRPassUI* screen = Open(TRPassUIType::Login);
    ASSERT_NE(screen, nullptr);
    // The starting value for the check after the sign-in below, where the agreement must have been
    // recorded.
    EXPECT_FALSE(TRPassLogin::UserAgree());

    // A refusal keeps the panel and the listener waiting.
    reply = R"({"code":3,"msg":"wrong password"})";
    Type(screen, "Panels/Login/UserName", "player1");
    Type(screen, "Panels/Login/Password", "pw-secret");
    Agree(screen, "Panels/Login/Check", true);
    Tap(screen, "Panels/Login/LoginButton");
    Finish([&] { return !tips.empty(); });
    EXPECT_EQ(tips, std::vector<std::string>{"wrong password"});
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"Login"});
    EXPECT_TRUE(results.empty());
    // One request, one indicator: shown once and taken down again although the service refused.
    EXPECT_EQ(waitShown, 1);
    EXPECT_EQ(waitHidden, 1);

    // Signed in, but without a legal-name registration: the BindCard panel, no call yet.
    reply = R"({"code":0,"data":{"username":"player1","password":"pw-secret","open_id":"o-1",)"
            R"("token":"tok-secret","id_card":false}})";
    // Nothing is typed again, so this also shows that the fields and the agreement survive a
    // refusal.
    Tap(screen, "Panels/Login/LoginButton");
    Finish([&] { return Shown(screen, "Panels/BindCard"); });
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"BindCard"});
    // The service has accepted the account, but the result is held back until the legal name is
    // registered.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(TRPassLogin::UserAgree());
    EXPECT_EQ(waitShown, waitHidden);

    // A refused registration stays on the panel; an accepted one closes with the result.
    Type(screen, "Panels/BindCard/Name", "王小明");
    Type(screen, "Panels/BindCard/CardID", "110101199003071234");
    // The refusal has to come first, because the accepted answer closes the screen and leaves no
    // button for another round.
    for (const char* answer : {R"({"code":7,"msg":"no match"})", R"({"code":0})"}) {
        SCOPED_TRACE(answer);
        reply = answer;
        tips.clear();
        Tap(screen, "Panels/BindCard/BindButton");
        // Both answers end in a message, so a tip is the sign for either that the reply has been
        // handled.
        Finish([&] { return !tips.empty(); });
        EXPECT_EQ(server.Seen().back().target, "/ucenter/user/bind_card");
    }
    engine->RunFrames(2);
    // Tips were cleared at the start of the round, so this is the message of the accepted
    // registration alone.
    EXPECT_EQ(tips, std::vector<std::string>{"实名注册成功"});
    ASSERT_EQ(results.size(), 1u);
    // The last reply was only {"code":0} and carries no account data. The openid and token here
    // must therefore come from the login answered earlier and kept until now.
    EXPECT_EQ(results[0].ToString(), kResult);
    EXPECT_EQ(OpenScreen(), nullptr);
    EXPECT_EQ(waitShown, waitHidden);
    ExpectNoSecretInLog();
}

// With id_card true the BindCard panel is skipped and the login itself closes the screen. Both
// buttons get the same reply and must lead to the same result.
TEST_F(AccountScreen, ABoundLoginOrVisitorLoginClosesWithTheResult) {
    Start(true);
    reply = R"({"code":0,"data":{"username":"player1","password":"pw-secret","open_id":"o-1",)"
            R"("token":"tok-secret","id_card":true}})";
    for (const char* button : {"LoginButton", "QuickLoginButton"}) {
        SCOPED_TRACE(button);
        results.clear();
        TRPassUI* screen = Open(TRPassUIType::Login);
        ASSERT_NE(screen, nullptr);
        Type(screen, "Panels/Login/UserName", "player1");
        Type(screen, "Panels/Login/Password", "pw-secret");
        Agree(screen, "Panels/Login/Check", true);
        Tap(screen, std::string("Panels/Login/") + button);
        Finish([&] { return !results.empty(); });
        // Lets the screen leave the scene, and gives an unwanted second call time to show up in
        // the count below.
        engine->RunFrames(2);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].ToString(), kResult);
        EXPECT_EQ(OpenScreen(), nullptr);
        EXPECT_EQ(waitShown, waitHidden);
    }
    // The last round pressed QuickLoginButton, so this proves that the button has an endpoint of
    // its own and does not repeat the normal login.
    EXPECT_EQ(server.Seen().back().target, "/ucenter/user/login_with_visitor");
    ExpectNoSecretInLog();
}

// Here nobody opens the screen: the client logs in by itself and finds the legal name missing, and
// the request for it must come up without a tap.
TEST_F(AccountScreen, StartUpLoginWithoutLegalNameOpensTheScreenOnBindCard) {
    // Stored before Start, because the client uses the account while it starts.
    TRPassLogin::SetUsername("player1");
    TRPassLogin::SetPassword("pw-secret");
    // The service hands visitor accounts long passwords of its own making.
    const std::string issued = "pw-secret-issued-by-the-service-0123456789";
    // The reply's password is longer than the stored one, so the field checked below tells which
    // of the two was kept. It begins with "pw-secret", so the search of the log at the end finds
    // it as well.
    reply = R"({"code":0,"data":{"username":"player1","password":")" + issued +
            R"(","open_id":"o-1","token":"tok-secret","id_card":false}})";
    Client& client = Start(false);
    engine->RunFrame();
    // The login data is already set although the registration is still open; the screen only asks
    // for what is missing.
    EXPECT_EQ(client.Login->LoginData.ToString(), kResult);
    TRPassUI* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->UIType(), TRPassUIType::BindCard);
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"BindCard"});
    // The stored account is in the sign-in fields, whole, should the player go there.
    auto field = [&](const char* path) {
        return Part(screen, path)->GetComponent<platform::InputField>()->GetText();
    };
    EXPECT_EQ(field("Panels/Login/UserName"), "player1");
    // The full issued text is expected: neither the old password nor one cut to a length limit of
    // the field.
    EXPECT_EQ(field("Panels/Login/Password"), issued);
    ExpectNoSecretInLog();
}

// The caller uses the login module and never sees the screen. Its callback must get the screen's
// answer, here the absent value of a player who backs out.
TEST_F(AccountScreen, LoginThroughTheModuleHandsTheScreensAnswerToTheCaller) {
    Client& client = Start(true);
    std::vector<json::JObject> answers;
    client.Login->Login(false, [&](const json::JObject& result) { answers.push_back(result); });
    engine->RunFrame();
    TRPassUI* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"Login"});
    // Opening the screen is not yet an answer; the callback waits for the player.
    EXPECT_TRUE(answers.empty());
    bot.Key("Escape");
    engine->RunFrames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsAbsent());
}

// First, when the button is there at all; then, what it does: off the television it opens the page
// through the shell, on it the panel with the QR code.
TEST_F(AccountScreen, PasswordResetIsAQRCodeOnATelevisionAndThePageElsewhere) {
    Client& client = Start(true);
    struct Case {
        bool qr;
        const char* typeName;
        bool buttonShown;
    };
    // The button needs both QR support and a fitting type name: of these rows only "test" with
    // support shows it. "google_play" and "base" hide it in spite of the support, and "test" hides
    // it without.
    for (const Case& c : {Case{true, "test", true}, Case{true, "google_play", false},
                          Case{true, "base", false}, Case{false, "test", false}}) {
        SCOPED_TRACE(c.typeName);
        client.Config.SupportQRCode = c.qr;
        client.Config.TypeName = c.typeName;
        TRPassUI* screen = Open(TRPassUIType::Login);
        EXPECT_EQ(Shown(screen, "Panels/Login/FindPasswordButton"), c.buttonShown);
        // The button's visibility is checked on a newly opened screen for each row, so the old one
        // is closed first.
        menu->Back(true);
        engine->RunFrame();
    }
    client.Config.SupportQRCode = true;
    client.Config.TypeName = "test";
    TRPassUI* screen = Open(TRPassUIType::Login);
    Tap(screen, "Panels/Login/FindPasswordButton");
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{TRPassLogin::FindPassword()});
    // The player comes back from the page to the panel he left.
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"Login"});

    // Changed while the screen is open: the mode is looked at when the button is pressed, so no
    // reopening is needed.
    client.Config.TVMode = true;
    Tap(screen, "Panels/Login/FindPasswordButton");
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"FindPassword"});
    EXPECT_EQ(screen->ResetPageCode().Text(), TRPassLogin::FindPassword());
    // Encodes the same address once more to learn how many modules the code has. The picture's
    // side must be that number times kModulePixels, so 25 modules would give 25 * kModulePixels.
    const auto code = platform::EncodeQrCode(TRPassLogin::FindPassword());
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(screen->ResetPageCode().Side(), code->size * QRPicture::kModulePixels);
    EXPECT_TRUE(Part(screen, "Panels/FindPassword/Frame/QRCode")
                    ->GetComponent<platform::Image>()
                    ->HasSprite());
    EXPECT_EQ(OpenedPages().size(), 1u);  // no page opened on the television
    Tap(screen, "Panels/FindPassword/Back");
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"Login"});
}

// The settings are filled in before the screen opens, and each row of the panel must lead to its
// own address.
TEST_F(AccountScreen, AboutPanelOpensFeedbackTermsAndPrivacyPages) {
    Client& client = Start(true);
    client.Config.FeedbackURL = "https://feedback.example.test/form";
    client.Config.Version = "1.4.2";
    TRPassUI* screen = Open(TRPassUIType::About);
    EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{"About"});
    EXPECT_EQ(Part(screen, "Panels/About/Version/Value")->GetComponent<platform::Text>()->GetText(),
              "1.4.2");
    for (const char* row : {"FeedBack", "Terms", "Privacy"})
        Tap(screen, std::string("Panels/About/") + row);
    // The pages are compared in the order of the taps, so two rows with swapped addresses would
    // fail.
    EXPECT_EQ(OpenedPages(),
              (std::vector<std::string>{"https://feedback.example.test/form",
                                        TRPassLogin::UserAgreement(), TRPassLogin::PrivacyPage()}));
    screen->HideFeedBackBtn();
    EXPECT_FALSE(Shown(screen, "Panels/About/FeedBack"));
}

// Redrawing is seen from the texture id: the same address must keep the texture, another address
// must bring a new one.
TEST_F(AccountScreen, QRDialogDrawsTheAddressAndRedrawsOnlyWhenItChanges) {
    Client& client = Start(true);
    const std::string shortUrl = "https://example.test/a";
    // 221 characters against the 22 of the short address. That needs a larger code, so the size
    // checks below see a real change.
    const std::string longUrl = "https://example.test/" + std::string(200, 'b');
    ASSERT_NE(QRCodeDialog::Show(shortUrl), nullptr);
    engine->RunFrame();
    auto dialogs = engine->Root()->GetComponentsInChildren<QRCodeDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    QRCodeDialog* dialog = dialogs[0];
    platform::Image* picture = dialog->Picture();
    ASSERT_NE(picture, nullptr);
    const platform::TextureId first = picture->Region().texture;
    EXPECT_NE(first, 0u);
    // The dialog already shows shortUrl, so the first entry repeats it and must leave the picture
    // alone; only the second may redraw.
    for (const auto& [url, redrawn] :
         std::vector<std::pair<std::string, bool>>{{shortUrl, false}, {longUrl, true}}) {
        SCOPED_TRACE(url);
        const platform::TextureId before = picture->Region().texture;
        // Hands the address straight to the open dialog, as a repeated showing would, without a
        // second dialog on the stack.
        dialog->OnUIShowArgs(url);
        EXPECT_EQ(picture->Region().texture != before, redrawn);
        const auto code = platform::EncodeQrCode(url);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(picture->Region().source.w, code->size * QRPicture::kModulePixels);
        EXPECT_EQ(picture->Region().source.h, code->size * QRPicture::kModulePixels);
    }
    bot.Key("Escape");
    engine->RunFrames(2);
    EXPECT_TRUE(engine->Root()->GetComponentsInChildren<QRCodeDialog>().empty());

    // The user centre: a QR code on a television, the page elsewhere.
    client.Config.TVMode = true;
    TRPassLogin::OpenUserCenter();
    engine->RunFrame();
    dialogs = engine->Root()->GetComponentsInChildren<QRCodeDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->URL(), TRPassLogin::UserCenterURL());
    // On the television the dialog takes the place of the page, so the shell must not have been
    // asked for one.
    EXPECT_TRUE(OpenedPages().empty());
    client.Config.TVMode = false;
    TRPassLogin::OpenUserCenter();
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{TRPassLogin::UserCenterURL()});
}

// Pictures of the panels for a reviewer, in English and simplified Chinese; the publisher's
// health notice shows in Chinese only, the English line elsewhere, and the age advisory on a
// television only.
TEST_F(AccountScreen, PanelsInEnglishAndChinese) {
    Client& client = Start(true);
    client.Config.Version = "1.0.0";
    // A fixed folder that the test does not delete, so the pictures stay for a look and the next
    // run writes over them.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "nonogram-trpass-screens";
    std::filesystem::create_directories(folder);
    for (LanguageEnum language : {LanguageEnum::en, LanguageEnum::zh}) {
        // Switched before any screen of this round opens, so that the screens are built with the
        // new texts.
        UseLanguage(language);
        const bool chinese = language == LanguageEnum::zh;
        for (const auto& [type, name] : std::vector<std::pair<TRPassUIType, std::string>>{
                 {TRPassUIType::Login, "Login"},
                 {TRPassUIType::Register, "Register"},
                 {TRPassUIType::FindPassword, "FindPassword"},
                 {TRPassUIType::BindCard, "BindCard"},
                 {TRPassUIType::About, "About"}}) {
            SCOPED_TRACE(name);
            // The Chinese pictures are of a television build, which adds the age advisory.
            client.Config.TVMode = chinese;
            // Set before Open, because the advisory and the parts that depend on QR support are
            // checked on the screen as it comes up.
            client.Config.SupportQRCode = chinese;
            TRPassUI* screen = Open(type);
            EXPECT_EQ(Shown(screen, "Tip"), chinese);
            if (type == TRPassUIType::Login) {
                Type(screen, "Panels/Login/UserName", "player1");
                Type(screen, "Panels/Login/Password", "pw-secret");
            }
            if (type == TRPassUIType::Register) screen->ShowRegister();
            if (type == TRPassUIType::FindPassword) screen->ShowFindPassword();
            engine->RunFrames(2);
            EXPECT_EQ(ShownPanels(screen), std::vector<std::string>{name});
            EXPECT_EQ(Shown(screen, "NoticeCN"), chinese);
            EXPECT_EQ(Shown(screen, "NoticeEN"), !chinese);
            // Gives names such as Login-en.png and Login-zh.png, so the two languages do not
            // overwrite each other.
            const std::string file =
                (folder / (name + (chinese ? "-zh" : "-en") + ".png")).string();
            EXPECT_TRUE(bot.Screenshot(file));
            // Empties the stack again, so that the next picture shows one screen and not a pile of
            // them.
            menu->Back(true);
            engine->RunFrame();
        }
        QRCodeDialog::Show(TRPassLogin::UserCenterURL());
        engine->RunFrames(2);
        EXPECT_TRUE(
            bot.Screenshot((folder / (chinese ? "QRCode-zh.png" : "QRCode-en.png")).string()));
        menu->Back(true);
        engine->RunFrame();
    }
}

}  // namespace
}  // namespace client
