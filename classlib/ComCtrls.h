#pragma once
// The rich edit, on the platform's rich-edit control (RichEdit 2.0, ANSI).
#include <memory>
#include <string>

#include <richedit.h>

#include "StdCtrls.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// atAll is for writing only: every character of the text.
enum TAttributeType { atSelected, atDefaultText, atAll };

class TCustomRichEdit;

// Character attributes of the selection (the insertion point when it is empty)
// or the control's defaults, read from and written to the control itself.
class TTextAttributes : public TPersistent {
public:
    TTextAttributes(TCustomRichEdit* owner, TAttributeType type) : FOwner(owner), FType(type) {}
    std::string ClassName() const override { return "TTextAttributes"; }
    void Assign(const TPersistent& source) override;  // from a TFont or other attributes
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    // The automatic colour reads as clWindowText; clWindowText and clDefault set it.
    TColor Color() const;
    void SetColor(TColor color);
    std::string Name() const;
    void SetName(const std::string& name);
    int Size() const;  // points, rounded
    void SetSize(int points);
    uint8_t Charset() const;
    void SetCharset(uint8_t charset);

private:
    CHARFORMAT2A Get() const;
    void Set(CHARFORMAT2A& format) const;
    TCustomRichEdit* FOwner;
    TAttributeType FType;
};

// Alignment of the paragraphs the selection touches.
class TParaAttributes : public TPersistent {
public:
    explicit TParaAttributes(TCustomRichEdit* owner) : FOwner(owner) {}
    std::string ClassName() const override { return "TParaAttributes"; }
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);

private:
    TCustomRichEdit* FOwner;
};

class TCustomRichEdit : public TCustomEdit {
public:
    explicit TCustomRichEdit(TComponent* AOwner);
    ~TCustomRichEdit() override;
    std::string ClassName() const override { return "TCustomRichEdit"; }

    // The lines as shown: with word wrap, each wrapped line; an empty last line is not counted.
    TStrings& Lines() { return *FLines; }
    TTextAttributes& SelAttributes() { return FSelAttributes; }
    TTextAttributes& DefAttributes() { return FDefAttributes; }
    TParaAttributes& Paragraph() { return FParagraph; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle s);
    int GetTextLen();

    int SelStart() override;
    void SetSelStart(int v) override;
    int SelLength() override;
    void SetSelLength(int v) override;
    std::string SelText() override;
    void SetSelText(const std::string& s) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    // The font goes to the default attributes and all the text, in points:
    // WM_SETFONT would give the rich edit pixel heights rounded to other sizes.
    void ApplyFont() override;
    void ColorChanged() override;

private:
    void ApplyScrollBars();
    std::unique_ptr<TStrings> FLines;
    TTextAttributes FSelAttributes{this, atSelected};
    TTextAttributes FDefAttributes{this, atDefaultText};
    TParaAttributes FParagraph{this};
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
};

class TRichEdit : public TCustomRichEdit {
public:
    using TCustomRichEdit::TCustomRichEdit;
    std::string ClassName() const override { return "TRichEdit"; }
};
