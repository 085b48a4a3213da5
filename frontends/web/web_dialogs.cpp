/*
 * Shows the game's boxes and dialogs on the page: each is written as JSON, and the answer comes
 * back as a button number or as lines of text. The EM_ASYNC_JS calls suspend the program until the
 * page's promise settles, so the methods read like blocking code. The history window differs: it
 * stays open while a loop takes one event after another and repaints between them. Text answers
 * are allocated on the program's heap by the page's side and freed here once copied.
 */
#include "frontends/web/web_dialogs.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "frontends/web/page_json.h"
#include "frontends/web/web_canvas.h"
#include "state/language.h"
#include "state/map_catalogue.h"
#include "state/text_format.h"
#include "ui/box_texts.h"
#include "ui/dialog_layouts.h"
#include "ui/new_game_dialog.h"

namespace volpara::web {

namespace {

// clang-format off
EM_ASYNC_JS(int, pageMessageBox, (const char* shape), {
    return await Module.page.dialogs.messageBox(JSON.parse(UTF8ToString(shape)));
});
EM_ASYNC_JS(char*, pageRunDialog, (const char* shape), {
    const answer = await Module.page.dialogs.run(JSON.parse(UTF8ToString(shape)));
    return allocateUTF8(answer);
});
EM_JS(void, pageHistoryOpen, (const char* shape), {
    Module.page.history.open(JSON.parse(UTF8ToString(shape)));
});
EM_JS(void, pageHistoryTable, (const char* rows), {
    Module.page.history.showTable(JSON.parse(UTF8ToString(rows)));
});
// The player's next doing in the history window, one line: "page N", "tick FIRM 0|1",
// "point X Y", "csv" or "close".
EM_ASYNC_JS(char*, pageHistoryNext, (), {
    return allocateUTF8(await Module.page.history.next());
});
EM_JS(void, pageHistoryClose, (), {
    Module.page.history.close();
});
EM_JS(void, pageDownload, (const char* name, const char* text, const char* type), {
    Module.page.history.download(UTF8ToString(name), UTF8ToString(text), UTF8ToString(type));
});
// clang-format on

std::string kindName(DialogItemKind kind) {
    // There is no default branch, so compilers can warn about a kind that is added without a name.
    // The return below the switch only catches values outside the enumeration.
    switch (kind) {
        case DialogItemKind::Bevel:
            return "bevel";
        case DialogItemKind::GroupBox:
            return "group";
        case DialogItemKind::Label:
            return "label";
        case DialogItemKind::Edit:
            return "edit";
        case DialogItemKind::Field:
            return "field";
        case DialogItemKind::RadioButton:
            return "radio";
        case DialogItemKind::CheckBox:
            return "check";
        case DialogItemKind::OkButton:
            return "ok";
        case DialogItemKind::CancelButton:
            return "cancel";
    }
    return "label";
}

// What the page shows in an item as the dialog opens: a text, a tick, an enabled state.
struct ItemValue {
    // Used for Field and Edit items only; the other kinds show their text from the layout.
    std::string text;
    bool checked = false;
    bool enabled = true;
    std::string_view openedBy;  // the check box that opens a field
};

// Joins the fixed layout with the values of this one opening, matched by item name. An item
// without an entry in `values` is shown empty, unticked and enabled, so callers list only what
// differs.
std::string dialogJson(const DialogLayout& layout, const std::map<std::string, ItemValue>& values) {
    const std::string items = jsonArray(layout.items, [&](const DialogItem& item) {
        const std::string name(item.name);
        const auto value = values.find(name);
        const ItemValue v = value == values.end() ? ItemValue{} : value->second;
        // Contents of fields and edits go over as they are; only the layout's own texts are
        // translated.
        const std::string text =
            item.kind == DialogItemKind::Field || item.kind == DialogItemKind::Edit
                ? v.text
                : translated(dialogItemText(item));
        // The strings passed to a bare %s bring their own quotes from jsonString, and jsonBool
        // gives a bare word. Only the kind is quoted in the format, as its names need no escaping.
        return formatText(
            "{\"kind\":\"%s\",\"name\":%s,\"left\":%d,\"top\":%d,\"width\":%d,\"height\":%d,"
            "\"text\":%s,\"checked\":%s,\"enabled\":%s,\"maxChars\":%d,\"openedBy\":%s}",
            kindName(item.kind).c_str(), jsonString(name).c_str(), item.left, item.top, item.width,
            item.height, jsonString(text).c_str(), jsonBool(v.checked), jsonBool(v.enabled),
            item.maxChars, jsonString(std::string(v.openedBy)).c_str());
    });
    return formatText("{\"caption\":%s,\"width\":%d,\"height\":%d,\"modal\":%s,\"items\":%s}",
                      jsonText(layout.caption).c_str(), layout.width, layout.height,
                      jsonBool(layout.modality == DialogModality::Modal), items.c_str());
}

// The page answers with "accepted" or "refused", then one "name=value" line per edit, radio
// button and check box.
std::map<std::string, std::string> runDialog(const std::string& shape, bool& accepted) {
    // The program is suspended here until the player answers; `shape` has to stay alive until
    // then, as a caller's temporary does to the end of its call.
    char* answer = pageRunDialog(shape.c_str());
    std::map<std::string, std::string> values;
    accepted = false;
    // No answer counts as refused, and the empty map lets the caller keep its old values.
    if (!answer) return values;
    const std::string text(answer);
    std::free(answer);
    std::size_t at = 0;
    bool first = true;
    // With "accepted\nx=1" (12 characters) the first line ends at 8, the second runs from 9 to 12,
    // and `at` becomes 13, which ends the loop. An answer ending in a line break gives one more,
    // empty line, which is dropped for want of a "=".
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (first) {
            accepted = line == "accepted";
            first = false;
        } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
            // Only the first "=" separates, so a value may contain others: "x=a=b" stores "a=b"
            // under "x". If a name comes twice, the later line wins.
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        at = end + 1;
    }
    return values;
}

// `icon` is inserted unescaped, so it must be a plain word, and `buttons` must already be a JSON
// array. `defaultButton` counts from 0 in that array.
std::string boxJson(const char* icon, const std::string& caption, const std::string& text,
                    const std::string& buttons, int defaultButton = 0) {
    return formatText(
        "{\"icon\":\"%s\",\"caption\":%s,\"text\":%s,\"buttons\":%s,\"defaultButton\":%d}", icon,
        jsonString(caption).c_str(), jsonString(text).c_str(), buttons.c_str(), defaultButton);
}

// The order matters: callers take answer 0 as Yes, and askWarning names button 1 as its default.
std::string yesNoButtons() {
    return "[" + jsonText(yesCaption) + "," + jsonText(noCaption) + "]";
}

std::string historyJson(const HistoryWindow& window) {
    const std::vector<std::string> names = window.pageNames();
    const std::vector<std::string> captions = window.pageCaptions();
    std::string pages = "[";
    // Names and captions are paired by position; if one list is longer, its surplus is left out.
    for (std::size_t i = 0; i < captions.size() && i < names.size(); ++i) {
        if (i > 0) pages += ',';
        pages += formatText("{\"name\":%s,\"caption\":%s}", jsonString(names[i]).c_str(),
                            jsonString(captions[i]).c_str());
    }
    pages += ']';
    const std::string firms = jsonArray(window.firms(), [](const HistoryWindow::Firm& f) {
        return formatText("{\"company\":%d,\"name\":%s,\"always\":%s,\"ticked\":%s}", f.company,
                          jsonString(f.name).c_str(), jsonBool(f.alwaysShown), jsonBool(f.ticked));
    });
    return formatText(
        "{\"caption\":%s,\"width\":%d,\"height\":%d,\"page\":%d,\"pages\":%s,\"firms\":%s,"
        "\"knownFrom\":%s,\"csv\":%s,\"close\":%s}",
        jsonString(window.caption()).c_str(), window.chartWidth(), window.chartHeight(),
        window.page(), pages.c_str(), firms.c_str(), jsonString(window.knownFrom()).c_str(),
        jsonString(window.csvCaption()).c_str(), jsonString(window.closeCaption()).c_str());
}

// An array of rows, each an array of strings; numbers too go over as text.
std::string tableJson(const std::vector<std::vector<std::string>>& rows) {
    return jsonArray(rows, [](const std::vector<std::string>& row) {
        return jsonArray(row, [](const std::string& cell) { return jsonString(cell); });
    });
}

}  // namespace

// Opens the page's window, then alternates between drawing and waiting for one event. The model
// changes only in answer to an event, so the chart and table can be brought up to date before the
// next wait.
void WebDialogs::showHistory(HistoryWindow& window) {
    pageHistoryOpen(historyJson(window).c_str());
    WebCanvas chart(WebCanvas::Surface::HistoryChart);
    bool redraw = true;
    while (true) {
        // True at first, so that the window does not open empty. Drawing does not reset the flag;
        // each branch that carries on sets it for the next round.
        if (redraw) {
            window.paintChart(chart);
            pageHistoryTable(tableJson(window.table()).c_str());
        }
        char* next = pageHistoryNext();
        // A null answer closes the window, and free accepts null as well.
        const std::string event = next ? next : "close";
        std::free(next);
        int a = 0;
        int b = 0;
        // sscanf returns how many numbers it read, so an incomplete "tick 3" gives 1 instead of 2,
        // matches no branch and ends the loop like "close".
        if (std::sscanf(event.c_str(), "page %d", &a) == 1) {
            window.choosePage(a);
            redraw = true;
        } else if (std::sscanf(event.c_str(), "tick %d %d", &a, &b) == 2) {
            window.tickFirm(a, b != 0);
            redraw = true;
        } else if (std::sscanf(event.c_str(), "point %d %d", &a, &b) == 2) {
            // Only the chart changes; the table stays as it is.
            if (window.pointAt(a, b)) window.paintChart(chart);
            redraw = false;
        } else if (event == "csv") {
            // The file is made from the window's present state; nothing shown changes, so nothing
            // is drawn again.
            pageDownload(window.csvFileName().c_str(), window.csv().c_str(), "text/csv");
            redraw = false;
        } else {
            // Reached by "close" and by every line not recognised above, so an unknown event
            // cannot leave the loop waiting on.
            break;
        }
    }
    pageHistoryClose();
}

// The answer is ignored, as there is only one button; the call still waits for it.
void WebDialogs::message(MessageIcon icon, const std::string& caption, const std::string& text) {
    const std::string buttons = "[" + jsonText(okCaption) + "]";
    pageMessageBox(
        boxJson(icon == MessageIcon::Warning ? "warning" : "information", caption, text, buttons)
            .c_str());
}

// Only button 0, Yes, gives true; any other number the page returns counts as No.
bool WebDialogs::question(const std::string& caption, const std::string& text) {
    return pageMessageBox(boxJson("question", caption, text, yesNoButtons()).c_str()) == 0;
}

bool WebDialogs::askWarning(const std::string& caption, const std::string& text) {
    return pageMessageBox(boxJson("warning", caption, text, yesNoButtons(), 1).c_str()) == 0;
}

// For dialogs that only show something: `fields` fill the Field items in layout order, and the
// player's answer is dropped. The new game dialog also takes input and is left to
// runNewGameDialog.
void WebDialogs::showDialog(DialogId dialog, const std::vector<std::string>& fields) {
    if (dialog == DialogId::NewGame) return;
    const DialogLayout* layout = &dialogLayout(dialog);
    std::map<std::string, ItemValue> values;
    std::size_t next = 0;
    for (const DialogItem& item : layout->items) {
        if (item.kind != DialogItemKind::Field) continue;
        // With three Field items and two texts, the third item is shown empty; surplus texts are
        // ignored.
        values[std::string(item.name)].text = next < fields.size() ? fields[next] : std::string();
        ++next;
    }
    bool accepted = false;
    runDialog(dialogJson(*layout, values), accepted);
}

// Copies the model into the page's values, waits for the answer, then copies that back. The layout
// and the two tables of fields and check boxes drive both directions through pointers to members,
// so an entry added to a table is sent and read without further code here.
void WebDialogs::runNewGameDialog(NewGameDialogModel& dialog) {
    // A map number outside 1 to mapCount, such as 0, preselects map 1; the model itself is not
    // changed by this.
    const int map = dialog.map >= 1 && dialog.map <= mapCount ? dialog.map : 1;
    std::map<std::string, ItemValue> values;
    for (const DialogItem& item : newGameDialogLayout.items) {
        if (item.kind == DialogItemKind::RadioButton)
            values[std::string(item.name)].checked = item.mapNumber == map;
    }
    for (const NewGameNameField& field : newGameNameFields) {
        ItemValue& value = values[std::string(field.item)];
        value.text = dialog.*field.text;
        // The state at opening is worked out here; the name of the check box goes along as well,
        // because ticks change while the program is suspended.
        value.enabled = isOpen(dialog, field);
        value.openedBy = field.openedBy;
    }
    // Comparing pointers to members finds the two-player box without relying on its name; it alone
    // can be locked.
    for (const NewGameCheckBox& box : newGameCheckBoxes) {
        values[std::string(box.item)].checked = dialog.*box.ticked;
        if (box.ticked == &NewGameDialogModel::twoPlayers && dialog.twoPlayersFixed)
            values[std::string(box.item)].enabled = false;
    }

    bool accepted = false;
    const std::map<std::string, std::string> answer =
        runDialog(dialogJson(newGameDialogLayout, values), accepted);
    // A box counts as ticked only if its value is exactly "1"; a name the answer lacks gives the
    // fallback.
    const auto ticked = [&](const std::string& name, bool fallback) {
        const auto it = answer.find(name);
        return it == answer.end() ? fallback : it->second == "1";
    };
    // The dialog keeps what the player left in it, also after "Abbrechen".
    for (const DialogItem& item : newGameDialogLayout.items) {
        // The fallback is false, so without a ticked radio button in the answer the model keeps
        // its map.
        if (item.kind == DialogItemKind::RadioButton && ticked(std::string(item.name), false))
            dialog.map = item.mapNumber;
    }
    for (const NewGameNameField& field : newGameNameFields) {
        if (const auto it = answer.find(std::string(field.item)); it != answer.end())
            dialog.*field.text = it->second;
    }
    // Here the fallback is the present tick, so a missing answer changes nothing.
    for (const NewGameCheckBox& box : newGameCheckBoxes)
        dialog.*box.ticked = ticked(std::string(box.item), dialog.*box.ticked);
    // Has to come after the new ticks are stored, as it is given only the model.
    followTicks(dialog);
    // The caller must look at this flag, because the other members are updated after a refusal
    // too.
    dialog.accepted = accepted;
}

}  // namespace volpara::web
