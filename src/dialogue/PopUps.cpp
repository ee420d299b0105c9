/*
 * Puts a text into one of two popups and leaves it visible, shaped, styled and placed. ShowPopUp
 * first settles who speaks and which settings apply, then may refuse the text in favour of a
 * comment, and only after that touches the field. Text and font size come before the shaping, the
 * bars before the placement, and the snapshot last, because each stage measures what the previous
 * one produced. The helpers above it resolve one setting each, from the most specific source to
 * the most general. Install routes the hover labels through the same path.
 */
#include "dialogue/PopUps.h"

#include <algorithm>

#include "dialogue/PopUpLayout.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "shell/BalloonDrawing.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

constexpr double kDefaultFontSize = 15;

TextField* FieldOf(Clip& popup) {
    Clip* c = popup.getChildByName("txtPopUp");
    return c ? c->textField() : nullptr;
}

Item* ItemOfClip(Clip* c) {
    if (!c) return nullptr;
    EngineClipFields* f = c->findExt<EngineClipFields>();
    if (!f) return nullptr;
    // Parent wins over OwnerItem when both are set.
    return f->Parent ? f->Parent : f->OwnerItem;
}

Clip* SiblingNamed(Clip& c, const char* name) { return c.parent() ? c.parent()->getChildByName(name) : nullptr; }

// The style of a text: shadow, font size, extra width and final offset.
struct Style {
    bool shadow = true;
    double fontSize = kDefaultFontSize;
    double extraWidth = 0;
    double dx = 0, dy = 0;
};

Style StyleOf(const std::string& source, Task* settings, const PopUpLine* line) {
    EngineState& e = Engine::S();
    Task* styleTask = source == "INV" ? nullptr : (settings ? settings : e.DialogTask);
    Style s;
    // Labels of the inventory, and texts with neither a comment task nor a conversation, keep the
    // defaults, whose shadow makes them a single unwrapped line. With a style task an unset
    // PopupShadow means no shadow, and so wrapped text.
    if (!styleTask) return s;
    s.shadow = styleTask->PopupShadow.value_or(false);
    if (settings) {
        s.dx = settings->DeltaX;
        s.dy = settings->DeltaY;
    }
    // A running conversation decides font size and extra width even when comment settings are
    // given; its offsets replace theirs only while a line shows. The line's own value comes first,
    // then the task's, then the default: no size on the line and 18 on the task gives 18.
    if (Task* dialog = e.DialogTask) {
        if (line) {
            s.dx = line->DeltaX;
            s.dy = line->DeltaY;
        }
        s.fontSize = line && line->PopupFontSize ? *line->PopupFontSize : dialog->PopupFontSize.value_or(kDefaultFontSize);
        s.extraWidth = line && line->PopupWidth ? *line->PopupWidth : dialog->PopupWidth.value_or(0);
    } else if (settings) {
        s.fontSize = settings->PopupFontSize.value_or(kDefaultFontSize);
        s.extraWidth = settings->PopupWidth.value_or(0);
    }
    return s;
}

// The first value that is set wins, even when it is false: the line, the task, the speaker, then
// the root's default for conversations. A comment falls back to false, and labels are never
// adjusted.
bool AdjustPositionOf(const std::string& source, Task* settings, Item* speaker, const PopUpLine* line) {
    EngineState& e = Engine::S();
    if (source == "TALK") {
        if (line && line->AdjustPanelPosition) return *line->AdjustPanelPosition;
        if (e.DialogTask && e.DialogTask->AdjustPanelPosition()) return *e.DialogTask->AdjustPanelPosition();
        if (speaker && speaker->AdjustPanelPosition) return *speaker->AdjustPanelPosition;
        // The dialogue manager's own value.
        return Main::RootSetting("DefaultAdjustPanelPosition").toBool();
    }
    if (source == "PANEL") {
        if (settings && settings->AdjustPanelPosition()) return *settings->AdjustPanelPosition();
        if (speaker && speaker->AdjustPanelPosition) return *speaker->AdjustPanelPosition;
    }
    return false;
}

bool AdjustWidthOf(const std::string& source, Task* settings, Item* speaker, const PopUpLine* line) {
    if (speaker && !speaker->AdjustPanelWidth) return true;
    if (source == "TALK") return line ? line->AdjustPanelWidth : true;
    if (source == "PANEL") return settings ? settings->AdjustPanelWidth : true;
    return !speaker;
}

bool RoundedOf(const std::string& source, Task* settings, const Clip& anchor) {
    if (settings && settings->PopupRounded) return *settings->PopupRounded;
    if (settings && settings->ItemCharacter) return true;
    return (source == "TALK" || anchor.name == "mcGraph") && source != "USED_ITEM";
}

// The saved fields of popup 1 or popup 2.
struct SnapshotFields {
    // These are references into the engine state, so assigning to a member changes the saved value
    // itself.
    bool& visible;
    Value &x, &y, &width, &height, &fondo, &rounded, &shadow, &texto, &fontSize;
};

SnapshotFields SnapshotOf(bool second) {
    EngineState& e = Engine::S();
    if (second)
        return {e.mcPopUp2_visible, e.mcPopUp2_x,       e.mcPopUp2_y,      e.mcPopUp2_width,
                e.mcPopUp2_height,  e.mcPopUp2_fondo,   e.mcPopUp2_rounded, e.mcPopUp2_shadow,
                e.mcPopUp2_texto,   e.mcPopUp2_font_size};
    return {e.mcPopUp_visible, e.mcPopUp_x,       e.mcPopUp_y,       e.mcPopUp_width,
            e.mcPopUp_height,  e.mcPopUp_fondo,   e.mcPopUp_rounded, e.mcPopUp_shadow,
            e.mcPopUp_texto,   e.mcPopUp_font_size};
}

// Width and height are those of the text field's box, not of the balloon around it. The position
// is the popup's at the moment of the call, so any later move would be missing from the snapshot.
void WriteSnapshot(Clip& popup, const TextField& field, bool second, const std::string& fondo, bool rounded,
                   bool shadow) {
    SnapshotFields f = SnapshotOf(second);
    f.visible = true;
    f.x = Value(popup.x);
    f.y = Value(popup.y);
    f.width = Value(field.boxWidth());
    f.height = Value(field.boxHeight());
    f.fondo = Value(fondo);
    f.rounded = Value(rounded);
    f.shadow = Value(shadow);
    f.texto = Value(field.text);
    f.fontSize = Value(field.format.size);
}

}  // namespace

void PopUps::InitPopUp(Clip& popup) {
    if (TextField* f = FieldOf(popup)) {
        f->autoSize = TextField::AutoLeft;
        f->wordWrap = true;
        f->multiline = true;
    }
    popup.visible = false;
}

void PopUps::ShowPopUp(const std::string& rawText, Clip* anchor, const std::string& source, const std::string& fondo,
                       Task* task, std::optional<bool> rounded, bool freeFlow, const std::string& alignment) {
    EngineState& e = Engine::S();
    const std::string text = Engine::ResolveText(Value(rawText)).text();
    if (text.empty()) return;
    const bool second = freeFlow;
    // For popup 2 the task argument is ignored and the free flow's current comment task supplies
    // the settings.
    Task* settings = second ? e.PanelTaskFreeFlow : task;
    if (!anchor) {
        Main::Log("ShowPopUp .. el movie debe existir");
        return;
    }
    Clip* popup = Hover::PopUp(second);
    TextField* field = popup ? FieldOf(*popup) : nullptr;
    if (!field) {
        Main::Log(std::string("FATAL ERROR ShowPopUp: no existe ") + (second ? "mcPopUp2" : "mcPopUp") + "/txtPopUp");
        return;
    }
    const PopUpLine* line = e.DialogTask && currentLine ? currentLine() : nullptr;

    // The speaker: the art beside the anchor, or the anchor itself when it is the art.
    Clip* graph = SiblingNamed(*anchor, "mcGraph");
    if (!graph && anchor->name == "mcGraph") graph = anchor;
    std::optional<Rect> speakerBounds = graph ? Hover::GetVisibleBounds(*graph) : std::nullopt;
    Item* speaker = graph ? ItemOfClip(graph->parent()) : nullptr;

    const bool adjustPosition = AdjustPositionOf(source, settings, speaker, line);
    const bool adjustWidth = AdjustWidthOf(source, settings, speaker, line);
    const bool label = source == "INV" || source == "USED_ITEM";
    // Only the anchor moves here, to mcRoll if there is one and otherwise to mcCabeza. The speaker
    // has already been read from the first anchor and stays the same.
    if (label && speaker && speaker->IsSpaceMovie) {
        if (Clip* roll = SiblingNamed(*anchor, "mcRoll"))
            anchor = roll;
        else if (Clip* head = SiblingNamed(*anchor, "mcCabeza"))
            anchor = head;
    }
    const Style style = StyleOf(source, settings, line);

    // A comment is never overwritten by another kind of text.
    std::string& lastSource = second ? e.LastPopUpSourceFreeFlow : e.LastPopUpSource;
    // The source is remembered for each popup, so a comment in popup 2 does not hold back texts in
    // popup 1. A new comment may replace an old one.
    if (lastSource == "PANEL" && source != "PANEL") return;
    if (source == "USED_ITEM" && e.MouseDisabled && e.MenuSceneBlocked && e.WalkBlocked) return;
    if (source == "PANEL") Inventario::HidePopUp("SHOWPOPUP");

    const double stageWidth = Hover::StageWidth();
    // The widest text field whose balloon still fits between the stage margins.
    const double maxField = std::max(1.0, stageWidth - 2 * PopUpLayout::kStageMargin - PopUpLayout::kBarPadding);
    // The stored design width is preferred because the field's present width may come from the
    // previous text. An unwrapped field's width follows its text and says nothing about the
    // design, hence 200.
    const double designWidth =
        (second ? e.PopUp2TextWidth : e.PopUpTextWidth).value_or(field->wordWrap ? field->width : 200);
    field->wordWrap = field->multiline = !style.shadow;
    field->width = style.shadow ? 10 : std::min(designWidth, maxField);

    Clip* bar1 = popup->getChildByName("mcBarFondo");
    Clip* bar2 = popup->getChildByName("mcBarFondo2");
    for (Clip* bar : {bar1, bar2})
        if (bar) bar->visible = false;
    // Set only after the refusals above, so a refused text does not change the remembered source.
    lastSource = source;

    bool onPanel = false;
    // The second lookup starts from whatever the first one left, so a panel beside the anchor and
    // a panel inside it are both found.
    if (settings && settings->UsePanel) {
        if (Clip* panel = SiblingNamed(*anchor, "mcPanel")) anchor = panel;
        if (Clip* panel = anchor->getChildByName("mcPanel")) anchor = panel;
    }
    if (Clip* panel = SiblingNamed(*anchor, "mcPanel"); panel && source == "TALK" && line && line->UsePanel) {
        onPanel = true;
        anchor = panel;
    }
    if (settings) {
        // Settings without UsePanel undo a panel anchor, including one chosen just above for a
        // conversation line. PopupOnPanel in the other branch marks the text as on a panel without
        // moving the anchor.
        if (!settings->UsePanel && anchor->name == "mcPanel" && anchor->parent()) {
            anchor = anchor->parent();
            onPanel = false;
        } else if ((settings->UsePanel && anchor->name == "mcPanel") || settings->PopupOnPanel) {
            onPanel = true;
        }
    }

    Clip* root = Main::Root();
    const Rect plain = anchor->getBounds(root);
    const Rect anchorBounds = Hover::GetVisibleBounds(*anchor).value_or(plain);

    field->text = text;
    field->format.size = style.fontSize;
    if (adjustWidth) {
        const Value touch = Main::RootSetting("TouchPopupLayout");
        // At a ratio of 2 a field 300 wide may be 150 high, at 2.5 only 120.
        const double ratio = !touch.isUndefined() && touch.toBool() ? 2.5 : 2;
        PopUpLayout::ShapeToRatio(*field, ratio, maxField);
    }
    // Added after the shaping, so the final field may be wider than the ratio asked for.
    field->width += style.extraWidth;
    // A text wider than the stage wraps at the stage's width instead of leaving it.
    if (field->boxWidth() > maxField) {
        field->wordWrap = field->multiline = true;
        field->width = maxField;
    }
    // The bars follow the field's last change of width: a box of 200 by 60 gives bars of 220 by
    // 80.
    for (Clip* bar : {bar1, bar2}) {
        if (!bar) continue;
        bar->setWidth(field->boxWidth() + PopUpLayout::kBarPadding);
        bar->setHeight(field->boxHeight() + PopUpLayout::kBarPadding);
    }

    const bool isRounded = rounded ? *rounded : RoundedOf(source, settings, *anchor);
    BalloonDrawing::SetStyle(*popup, fondo, isRounded, style.shadow, second);

    PopUpLayout::Placement p;
    p.source = source;
    p.fondo = fondo;
    p.anchor = anchorBounds;
    p.anchorPlain = plain;
    // A Position that is not a string counts as none, and the inventory row step is then left out.
    p.anchorPosition = anchor->getProp("Position").isString() ? anchor->getProp("Position").toString() : "";
    p.speaker = speakerBounds;
    p.onPanel = onPanel;
    p.adjustPosition = adjustPosition;
    // A setting that holds false still counts as set here, although the wider ratio above needs it
    // to be true.
    p.touchLayoutSet = !Main::RootSetting("TouchPopupLayout").isUndefined();
    p.alignment = alignment;
    if (Scene* scene = e.curScene; scene && scene->Personaje)
        if (EngineClipFields* f = scene->Personaje->findExt<EngineClipFields>()) p.facing = f->Facing;
    if (line) p.lineSide = line->PopupSide;
    if (e.DialogTask) p.placement = e.DialogTask->PopupPlacement;
    if (settings) {
        p.taskSide = settings->PopupSide;
        p.taskNamesClip = !settings->MovieName.empty();
    }
    p.visibleBounds = Main::S().UseVisibleBounds;
    PopUpLayout::Place(*popup, p);

    // The offset comes after the placement, which would overwrite it, and the popup is then kept
    // on the stage once more.
    if (style.dx != 0 || style.dy != 0) {
        popup->x += style.dx;
        popup->y += style.dy;
        Hover::KeepOnStage(*popup);
    }

    popup->visible = true;
    popup->setProp("Source", source);
    WriteSnapshot(*popup, *field, second, fondo, isRounded, style.shadow);
    if (!second) Inventario::S().LabelFromDragHit = false;
}

void PopUps::Install(EngineServices& services) {
    services.InitPopUp = InitPopUp;
    // Labels pass no task and no forced shape, so the rounding follows from the source and the
    // anchor.
    Hover::showPopUp = [](const std::string& text, Clip* anchor, const std::string& source, const std::string& fondo,
                          bool second) { ShowPopUp(text, anchor, source, fondo, nullptr, std::nullopt, second); };
}

}  // namespace wag
