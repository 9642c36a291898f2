#include <gtest/gtest.h>

#include "ComCtrls.h"
#include "DBCGrids.h"
#include "ExtCtrls.h"
#include "FormStream.h"
#include "Handles.h"
#include "ManagerFixture.h"
#include "StdCtrls.h"
#include "TestSupport.h"
#include "ThemeMgr.h"
#include "ThemingTests.h"
#include "xpthemeTVR.h"

namespace {

TEST(XPColorScheme, FromTheInactiveCaptionAndItsText)
{
    const COLORREF white = RGB(255, 255, 255);
    const struct {
        COLORREF Caption, Text;
        int Scheme;
    } rows[] = {
        {RGB(122, 150, 223), RGB(216, 228, 248), xcsBlue},
        {RGB(212, 214, 186), white, xcsOliveGreen},
        {white, RGB(162, 161, 161), xcsSilver},
        // Each caption colour counts only with its own text colour.
        {RGB(122, 150, 223), white, xcsOther},
        {RGB(212, 214, 186), RGB(216, 228, 248), xcsOther},
        {white, white, xcsOther},  // silver's caption with olive green's text
        {RGB(216, 228, 248), RGB(122, 150, 223), xcsOther},  // blue's pair the wrong way round
        {RGB(122, 150, 222), RGB(216, 228, 248), xcsOther},
        {white, RGB(162, 161, 160), xcsOther},
        {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT), xcsOther},
    };
    for (const auto& r : rows)
        EXPECT_EQ(XPColorSchemeOf(r.Caption, r.Text), r.Scheme) << std::hex << r.Caption << " " << r.Text;
}

TEST(XPColorScheme, TheBorderColourFollowsTheSystemColoursWhileThemesAreActive)
{
    const struct {
        COLORREF Caption, Text;
        int Scheme;
        TColor Border;
    } rows[] = {
        {RGB(122, 150, 223), RGB(216, 228, 248), xcsBlue, RGBColor(127, 157, 185)},
        {RGB(212, 214, 186), RGB(255, 255, 255), xcsOliveGreen, RGBColor(164, 185, 127)},
        {RGB(255, 255, 255), RGB(162, 161, 161), xcsSilver, RGBColor(165, 172, 178)},
        {RGB(10, 20, 30), RGB(40, 50, 60), xcsOther, RGBColor(127, 157, 185)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Scheme);
        InactiveCaptionColors colors(r.Caption, r.Text);
        // Read anew at every call: the change shows at once.
        EXPECT_EQ(XPColorScheme(), r.Scheme);
        EXPECT_EQ(Txptheme::ThemedBorderColor(), GClassicRun ? clBlack : r.Border);
        ThemedControlsOff off;
        EXPECT_EQ(Txptheme::ThemedBorderColor(), clBlack);
        EXPECT_EQ(XPColorScheme(), r.Scheme) << "the scheme does not depend on themes";
    }
}

TEST(XPColorScheme, WinesOwnColoursAreNoneOfTheThreeSchemes)
{
    // Light themed or classic, the inactive caption colours match no XP scheme.
    EXPECT_EQ(XPColorScheme(), xcsOther);
    EXPECT_EQ(Txptheme::ThemedBorderColor(), GClassicRun ? clBlack : RGBColor(127, 157, 185));
}

TEST(Xptheme, ThemesAreActiveExactlyWhileThemedControlsAre)
{
    EXPECT_EQ(Txptheme::ThemesActive(), !GClassicRun);
    EXPECT_EQ(TxpthemeTVR::ThemesActive(), Txptheme::ThemesActive());
    {
        ThemedControlsOff off;
        EXPECT_FALSE(Txptheme::ThemesActive());
    }
    EXPECT_EQ(Txptheme::ThemesActive(), !GClassicRun);
}

TEST(Xptheme, IsWindowsXPReadsTheManagersFlag)
{
    ScopeExit restore([old = IsWindowsXP] { IsWindowsXP = old; });
    for (bool value : {false, true}) {
        IsWindowsXP = value;
        EXPECT_EQ(Txptheme::IsWindowsXP(), value);
        EXPECT_EQ(TxpthemeTVR::IsWindowsXP(), value);
    }
}

// ---- the rules of the system's two managers ----

// A panel that is a TCustomPanel but not a TPanel, and a label that is a TCustomLabel but not a TLabel.
class TOwnPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
};
class TOwnLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
};

// Both managers in design mode: they answer their questions and change nothing else.
class ManagerRulesTest : public ManagerForm {
protected:
    void SetUp() override
    {
        ManagerForm::SetUp();
        ASSERT_EQ(MainThemeManager(), nullptr);
        pages = Place<TPageControl>(form, 120, 10, 230, 220);
        sheet = new TTabSheet(form);
        sheet->SetPageControl(pages);
    }
    void TearDown() override
    {
        xp.reset();
        tvr.reset();
        ManagerForm::TearDown();
    }
    static TComponent* Designer()
    {
        auto* designer = new TComponent(nullptr);
        designer->SetComponentState(csDesigning);
        return designer;
    }
    std::unique_ptr<TComponent> designer{Designer()};
    std::unique_ptr<Txptheme> xp{NewComponent<Txptheme>(designer.get())};
    std::unique_ptr<TxpthemeTVR> tvr{NewComponent<TxpthemeTVR>(designer.get())};
    TPageControl* pages = nullptr;
    TTabSheet* sheet = nullptr;
};

TEST_F(ManagerRulesTest, PanelsByTagKindAndTabSheet)
{
    const intptr_t tags[] = {0, ThemedPanelTag, ThemedPanelTag | OpaqueLabelTag, ThemedPanelTag | UnthemedPanelTag,
                             UnthemedPanelTag, 0x40};
    for (intptr_t tag : tags)
        for (bool onSheet : {false, true})
            for (bool plainPanel : {true, false}) {
                SCOPED_TRACE(std::to_string(tag) + (onSheet ? " on a tab sheet" : " on the form") +
                             (plainPanel ? " TPanel" : " TCustomPanel"));
                TWinControl* parent = onSheet ? static_cast<TWinControl*>(sheet) : form;
                TControl* panel = plainPanel ? static_cast<TControl*>(Place<TPanel>(parent, 2, 2, 40, 30))
                                             : Place<TOwnPanel>(parent, 2, 2, 40, 30);
                panel->Tag = tag;
                EXPECT_EQ(xp->DoAllowSubclassing(panel), !plainPanel || tag == ThemedPanelTag);
                const bool tvrAllows = tag == ThemedPanelTag || (!(tag & UnthemedPanelTag) && onSheet);
                EXPECT_EQ(tvr->DoAllowSubclassing(panel), tvrAllows);
            }
}

TEST_F(ManagerRulesTest, FramesTheControlGridAndItsRowPanel)
{
    auto* onForm = Place<TFrame>(form, 2, 2, 100, 60);
    auto* onSheet = Place<TFrame>(sheet, 2, 2, 100, 60);
    auto* holder = Place<TPanel>(sheet, 2, 70, 120, 80);
    auto* deeper = Place<TFrame>(holder, 2, 2, 100, 60);
    for (TControl* frame : {static_cast<TControl*>(onForm), static_cast<TControl*>(onSheet),
                            static_cast<TControl*>(deeper)})
        EXPECT_FALSE(xp->DoAllowSubclassing(frame)) << "Txptheme refuses every frame";
    EXPECT_FALSE(tvr->DoAllowSubclassing(onForm));
    EXPECT_TRUE(tvr->DoAllowSubclassing(onSheet));
    EXPECT_TRUE(tvr->DoAllowSubclassing(deeper));

    auto* grid = Place<TDBCtrlGrid>(form, 2, 100, 110, 120);
    auto* onRow = Place<TButton>(grid->Panel(), 2, 2, 60, 22);
    auto* rowPanel = Place<TPanel>(grid->Panel(), 2, 26, 80, 30);
    rowPanel->Tag = ThemedPanelTag;
    auto* inside = Place<TButton>(rowPanel, 2, 2, 60, 22);
    auto* button = Place<TButton>(form, 2, 230, 60, 22);
    for (TThemeManager* m : {static_cast<TThemeManager*>(xp.get()), static_cast<TThemeManager*>(tvr.get())}) {
        SCOPED_TRACE(m->ClassName());
        EXPECT_FALSE(m->DoAllowSubclassing(grid));
        EXPECT_FALSE(m->DoAllowSubclassing(grid->Panel()));
        EXPECT_FALSE(m->DoAllowSubclassing(onRow)) << "a direct child of the row panel";
        EXPECT_FALSE(m->DoAllowSubclassing(rowPanel)) << "a marked panel on the row panel is still its child";
        EXPECT_TRUE(m->DoAllowSubclassing(inside)) << "deeper controls are judged by the other rules";
        EXPECT_TRUE(m->DoAllowSubclassing(button));
    }
    std::unique_ptr<TButton> loose(new TButton(nullptr));
    EXPECT_TRUE(xp->DoAllowSubclassing(loose.get())) << "no parent passes the parent test";
    EXPECT_TRUE(tvr->DoAllowSubclassing(loose.get()));
}

TEST_F(ManagerRulesTest, OnlyTxpthemeAsksOnAllowSubclassing)
{
    auto* button = Place<TButton>(form, 2, 2, 60, 22);
    int asked = 0;
    auto refuse = [&](TThemeManager*, TControl*, bool& allow) {
        ++asked;
        allow = false;
    };
    xp->OnAllowSubclassing = refuse;
    tvr->OnAllowSubclassing = refuse;
    EXPECT_FALSE(xp->DoAllowSubclassing(button));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(tvr->DoAllowSubclassing(button));
    EXPECT_EQ(asked, 1);
}

TEST_F(ManagerRulesTest, LabelsAndToolBarsForTransparency)
{
    const TColor own = RGBColor(1, 2, 3);
    auto* frameOnSheet = Place<TFrame>(sheet, 2, 2, 150, 100);
    auto* frameOnForm = Place<TFrame>(form, 2, 2, 110, 100);
    auto* panel = Place<TPanel>(form, 2, 110, 110, 60);
    struct Case {
        const char* Name;
        TCustomLabel* Label;
        bool Allowed;
        TColor Colour;
    };
    auto label = [&](TWinControl* parent, intptr_t tag, bool plain) {
        TCustomLabel* l = plain ? static_cast<TCustomLabel*>(Place<TLabel>(parent, 2, 2, 60, 16))
                                : Place<TOwnLabel>(parent, 2, 20, 60, 16);
        l->Tag = tag;
        l->SetColor(own);
        return l;
    };
    const Case cases[] = {
        {"TLabel on a frame on a tab sheet", label(frameOnSheet, 0, true), false, clWindow},
        {"the same with the opaque mark", label(frameOnSheet, OpaqueLabelTag, true), false, own},
        {"another label kind there", label(frameOnSheet, 0, false), false, own},
        {"TLabel on a frame on the form", label(frameOnForm, 0, true), false, own},
        {"TLabel on the form", label(form, 0, true), true, own},
        {"TLabel on a panel", label(panel, 0, true), true, own},
        {"the opaque mark on the form", label(form, OpaqueLabelTag, true), false, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(tvr->DoAllowSetTransparency(c.Label), c.Allowed);
        EXPECT_EQ(c.Label->Color(), c.Colour);
        EXPECT_TRUE(xp->DoAllowSetTransparency(c.Label)) << "Txptheme keeps the inherited answer";
    }
    auto* toolBar = Place<TToolBar>(form, 2, 180, 110, 26);
    EXPECT_TRUE(tvr->DoAllowSetTransparency(toolBar));

    // Without toSetTransparency nothing is transparent and no colour changes.
    tvr->SetOptions(Without(DefaultThemeOptions, toSetTransparency));
    TCustomLabel* later = label(frameOnSheet, 0, true);
    EXPECT_FALSE(tvr->DoAllowSetTransparency(later));
    EXPECT_EQ(later->Color(), own);
    EXPECT_FALSE(tvr->DoAllowSetTransparency(toolBar));
    tvr->OnAllowSetTransparency = [](TThemeManager*, TControl*, bool& allow) { allow = true; };
    EXPECT_TRUE(tvr->DoAllowSetTransparency(toolBar)) << "the tool bar follows the inherited answer";
    EXPECT_FALSE(tvr->DoAllowSetTransparency(later));
    EXPECT_EQ(later->Color(), clWindow);
}

TEST_F(ManagerRulesTest, WhoPaintsTheParentsBackgroundBehindScrollingControls)
{
    EXPECT_FALSE(xp->NeedsParentBackground());
    EXPECT_TRUE(tvr->NeedsParentBackground());
    std::unique_ptr<TThemeManagerDB> db(NewComponent<TThemeManagerDB>(designer.get()));
    EXPECT_TRUE(db->NeedsParentBackground());
}

// ---- the managers at work ----

// The walk of a takeover runs once the manager is whole, so its own rules decide.
TEST_F(ThemeManagerTest, TxpthemeTakingOverFromAPlainManagerWalksByItsOwnRules)
{
    auto* plainPanel = Place<TPanel>(form, 10, 10, 100, 40);
    auto* marked = Place<TPanel>(form, 10, 60, 100, 40);
    marked->Tag = ThemedPanelTag;
    auto* frame = Place<TFrame>(form, 120, 10, 100, 60);
    auto* onFrame = Place<TButton>(frame, 4, 4, 60, 22);
    Manager plain = NewManager();
    plain->SubclassForms(nullptr);
    EXPECT_EQ(Listed(*plain, TThemeManager::lkPanel, plainPanel), !GClassicRun);

    std::unique_ptr<Txptheme> xp(NewComponent<Txptheme>(Application));
    ASSERT_EQ(MainThemeManager(), xp.get());
    EXPECT_FALSE(Listed(*xp, TThemeManager::lkPanel, plainPanel)) << "refused by Txptheme's panel rule";
    EXPECT_EQ(Listed(*xp, TThemeManager::lkPanel, marked), !GClassicRun);
    EXPECT_FALSE(Listed(*xp, TThemeManager::lkFrame, frame));
    EXPECT_EQ(Listed(*xp, TThemeManager::lkButtonControl, onFrame), !GClassicRun) << "a refused frame is walked";
    xp.reset();
}

TEST_F(ThemeManagerTest, TheTransparencyPassOfTxpthemeTVRKeepsLabelsOnFramesOpaque)
{
    auto* pages = Place<TPageControl>(form, 10, 10, 300, 200);
    auto* sheet = new TTabSheet(form);
    sheet->SetPageControl(pages);
    auto* frame = Place<TFrame>(sheet, 4, 4, 200, 100);
    auto* onFrame = Place<TLabel>(frame, 4, 4, 100, 16);
    auto* onSheet = Place<TLabel>(sheet, 4, 120, 100, 16);
    onFrame->SetColor(clBtnFace);
    std::unique_ptr<TxpthemeTVR> tvr(NewComponent<TxpthemeTVR>(Application));
    ASSERT_EQ(MainThemeManager(), tvr.get());
    tvr->SubclassForms(nullptr);
    EXPECT_FALSE(onFrame->Transparent());
    EXPECT_EQ(onFrame->Color(), clWindow);
    EXPECT_TRUE(onSheet->Transparent());
    EXPECT_EQ(Listed(*tvr, TThemeManager::lkFrame, frame), !GClassicRun) << "a frame on a tab sheet is themed";
    tvr.reset();
    EXPECT_EQ(onFrame->Color(), clWindow) << "the colour is not given back";
}

// ---- the global theme manager ----

TEST_F(ThemeManagerTest, TheCreateRequestCreatesNothingAndTheFreeRequestIsHarmlessWithout)
{
    Txptheme::FreeGlobalThemeManager();
    Txptheme::FreeGlobalThemeManager();
    EXPECT_EQ(Txptheme::GlobalThemeManager(), nullptr);
    TxpthemeTVR::CreateGlobalThemeManager(typeid(TxpthemeTVR));
    Txptheme::CreateGlobalThemeManager(typeid(Txptheme));
    Txptheme::CreateGlobalThemeManager(typeid(TThemeManager));
    EXPECT_EQ(TxpthemeTVR::GlobalThemeManager(), nullptr);
    EXPECT_EQ(MainThemeManager(), nullptr);
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    const TWndMethod own = button->WindowProc;
    TxpthemeTVR::ThemeNewForm(form);
    EXPECT_EQ(button->WindowProc, own);
    TxpthemeTVR::FreeGlobalThemeManager();
    TxpthemeTVR::FreeGlobalThemeManager();
    EXPECT_EQ(Txptheme::GlobalThemeManager(), nullptr);
}

TEST_F(ThemeManagerTest, AGlobalManagerThemesANewFormAndItsFreeGivesEverythingBack)
{
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    auto* marked = Place<TPanel>(form, 10, 50, 100, 40);
    marked->Tag = ThemedPanelTag;
    const TWndMethod formOwn = form->WindowProc, buttonOwn = button->WindowProc, panelOwn = marked->WindowProc;
    // Made with no owner, as the create request would make it.
    auto* global = NewComponent<TxpthemeTVR>(nullptr);
    Txptheme::PutGlobalThemeManager(global);
    ASSERT_EQ(MainThemeManager(), global);
    {
        ScopeExit restore([old = IsWindowsXP] { IsWindowsXP = old; });
        IsWindowsXP = false;
        Txptheme::ThemeNewForm(form);
        EXPECT_FALSE(Listed(*global, TThemeManager::lkForm, form)) << "before Windows 5.1";
    }
    Txptheme::ThemeNewForm(form);
    // Without themes the request stops before the manager is asked.
    EXPECT_EQ(Listed(*global, TThemeManager::lkForm, form), !GClassicRun);
    EXPECT_EQ(Listed(*global, TThemeManager::lkButtonControl, button), !GClassicRun);
    EXPECT_EQ(Listed(*global, TThemeManager::lkPanel, marked), !GClassicRun);

    Txptheme::FreeGlobalThemeManager();
    EXPECT_EQ(Txptheme::GlobalThemeManager(), nullptr);
    EXPECT_EQ(MainThemeManager(), nullptr);
    EXPECT_EQ(form->WindowProc, formOwn);
    EXPECT_EQ(button->WindowProc, buttonOwn);
    EXPECT_EQ(marked->WindowProc, panelOwn);
}

TEST(GlobalThemeManager, AFreshLauncherLikeProcessCreatesNoThemeServicesAndHasNoThemes)
{
    ts::ProcessResult r = ts::RunProcess("\"" + ts::ExeDir() + "\\GlobalManagerProbe.exe\"", ts::ExeDir());
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0u) << "1 services at start, 2 made by ThemeNewForm, 4 a global manager, 8 themes active";
}

// ---- in form descriptions ----

class TfMenedzery : public TForm {
public:
    using TForm::TForm;
    std::string ClassName() const override { return "TfMenedzery"; }
    void ZmianaMotywu(TObject* sender) { changedBy.push_back(sender); }
    void Podklasa(TThemeManager*, TControl*, bool& allow) { allow = false; }
    void Komunikat(TThemeManager*, TControl*, TMessage& m, bool& handled)
    {
        m.Result = 77;
        handled = true;
    }
    void Przezroczystosc(TThemeManager*, TControl*, bool& allow) { allow = true; }
    std::vector<TObject*> changedBy;
};

const bool GMenedzeryRegistered = [] {
    RegisterFormMethod("TfMenedzery", "ZmianaMotywu", &TfMenedzery::ZmianaMotywu);
    RegisterFormMethod("TfMenedzery", "Podklasa", &TfMenedzery::Podklasa);
    RegisterFormMethod("TfMenedzery", "Komunikat", &TfMenedzery::Komunikat);
    RegisterFormMethod("TfMenedzery", "Przezroczystosc", &TfMenedzery::Przezroczystosc);
    return true;
}();

// Every published event of a manager, bound to the form's methods.
std::string ManagerEvents()
{
    return "    OnAllowSubclassing = Podklasa\n"
           "    OnControlMessage = Komunikat\n"
           "    OnThemeChange = ZmianaMotywu\n"
           "    OnAllowSetTransparency = Przezroczystosc\n";
}

TEST_F(ThemeManagerTest, TheThreeManagersAreReadFromAFormDescriptionAndWrittenBack)
{
    ASSERT_TRUE(GMenedzeryRegistered);
    std::unique_ptr<TfMenedzery> host(NewComponent<TfMenedzery>(nullptr));
    // The first is elected while it is read; a passive one's Options would go to it.
    ReadComponentText("object F: TfMenedzery\n"
                      "  object Baza: TThemeManagerDB\n"
                      "    Options = [toAllowNonClientArea, toAllowControls, toSubclassDBLookup]\n"
                      "    Tag = 1\n" +
                          ManagerEvents() +
                          "  end\n"
                          "  object Xp: Txptheme\n"
                          "    Tag = 2\n" +
                          ManagerEvents() +
                          "  end\n"
                          "  object Tvr: TxpthemeTVR\n"
                          "    Tag = 3\n" +
                          ManagerEvents() +
                          "  end\n"
                          "end\n",
                      host.get());
    auto* db = dynamic_cast<TThemeManagerDB*>(host->FindComponent("Baza"));
    auto* xp = dynamic_cast<Txptheme*>(host->FindComponent("Xp"));
    auto* tvr = dynamic_cast<TxpthemeTVR*>(host->FindComponent("Tvr"));
    ASSERT_TRUE(db && xp && tvr);
    EXPECT_EQ(db->ClassName(), "TThemeManagerDB");
    EXPECT_EQ(xp->ClassName(), "Txptheme");
    EXPECT_EQ(MainThemeManager(), db);
    EXPECT_TRUE(xp->Passive() && tvr->Passive());
    EXPECT_EQ(db->Options(),
              TThemeOptions({toAllowNonClientArea, toAllowControls, toSubclassDBLookup}));
    int tag = 1;
    for (TThemeManager* m : {static_cast<TThemeManager*>(db), static_cast<TThemeManager*>(xp),
                             static_cast<TThemeManager*>(tvr)}) {
        SCOPED_TRACE(m->ClassName());
        EXPECT_EQ(m->Tag, tag++);
        m->DoThemeChange();
        EXPECT_EQ(host->changedBy.back(), m);
        TMessage message{WM_NULL, 0, 0, 0};
        EXPECT_TRUE(m->DoControlMessage(form, message));
        EXPECT_EQ(message.Result, 77);
        m->SetOptions(m->Options() - toSetTransparency);
        EXPECT_TRUE(m->DoAllowSetTransparency(form)) << "the handler turns it on";
    }
    EXPECT_FALSE(db->DoAllowSubclassing(form));
    EXPECT_FALSE(xp->DoAllowSubclassing(form));
    EXPECT_TRUE(tvr->DoAllowSubclassing(form)) << "TxpthemeTVR does not ask the event";

    const std::string written = WriteComponentText(host.get());
    for (const char* line : {"object Baza: TThemeManagerDB", "object Xp: Txptheme", "object Tvr: TxpthemeTVR",
                             "Options = [toAllowNonClientArea, toAllowControls, toSubclassDBLookup]",
                             "OnAllowSubclassing = Podklasa", "OnControlMessage = Komunikat",
                             "OnThemeChange = ZmianaMotywu", "OnAllowSetTransparency = Przezroczystosc", "Tag = 3"})
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    host.reset();
}

}  // namespace
