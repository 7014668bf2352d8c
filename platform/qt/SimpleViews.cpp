// Views of the one-value controls: label, edit, button, check box, combo box.
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Button.h"
#include "CheckBox.h"
#include "ComboBox.h"
#include "Edit.h"
#include "Label.h"
#include "ViewBinding.h"
#include "Views.h"

namespace {

// Shorthand for the UTF-8 conversion every view below uses for captions, texts and items.
QString Q(const std::string& text) { return QString::fromStdString(text); }

Qt::Alignment AlignmentOf(TAlignment alignment) {
    // Left, and any value not listed here, ends at the left edge; Right and Left keep the text
    // vertically centred, and Center centres it both ways.
    switch (alignment) {
    case TAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::Center: return Qt::AlignCenter;
    case TAlignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A typed character goes through OnKeyPress first: dropped, replaced or let by.
void HookKeyPress(TEdit& edit, QLineEdit& lineEdit) {
    const std::weak_ptr<const int> alive = edit.LifeToken();
    QPointer<QLineEdit> guarded(&lineEdit);
    new views::EventHook(&lineEdit, [&edit, alive, guarded](QEvent& event) {
        // The event goes on to the line edit untouched when the control is gone, has no OnKeyPress
        // handler, or the widget is gone.
        if (event.type() != QEvent::KeyPress || alive.expired() || !edit.OnKeyPress || !guarded) return false;
        const QString text = static_cast<QKeyEvent&>(event).text();
        // Only one printable ASCII character (space through tilde) is offered to KeyPress; control
        // keys, arrows and multi-character input go to the widget as usual.
        if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() > 0x7E) return false;
        const char typed = static_cast<char>(text[0].unicode());
        const char passed = edit.KeyPress(typed);
        // KeyPress's answer: the same character lets Qt type it; 0 eats the key; any other
        // character is inserted in its place and the key is eaten. For example, typed 'a' returned
        // as 'A' inserts 'A'.
        if (passed == typed) return false;
        // Checked again because the handler may have destroyed the control or the widget.
        if (passed != 0 && !alive.expired() && guarded) guarded->insert(QString(QChar(passed)));
        return true;
    });
}

// A caption as it stands: an "&" shows, it marks no mnemonic key (the
// console's keys are its menu shortcuts).
QString Literal(const std::string& caption) { return Q(caption).replace('&', "&&"); }

}  // namespace

QLabel* View(TLabel& label) {
    if (auto* existing = qobject_cast<QLabel*>(views::Find(label))) return existing;
    return views::Bind<TLabel, QLabel>(label, new QLabel, [](TLabel& control, QLabel& widget) {
        views::ApplyCommon(control, widget);
        widget.setText(Q(control.Caption()));
        widget.setAlignment(AlignmentOf(control.Alignment()));
        // A FontSize of zero or less keeps the widget's own font; the font is set only when the
        // point size differs, so an unchanged size costs nothing on each refresh.
        if (control.FontSize() > 0 && widget.font().pointSize() != control.FontSize()) {
            QFont font = widget.font();
            font.setPointSize(control.FontSize());
            widget.setFont(font);
        }
    });
}

QLineEdit* View(TEdit& edit) {
    if (auto* existing = qobject_cast<QLineEdit*>(views::Find(edit))) return existing;
    auto* widget = new QLineEdit;
    // textEdited comes from the operator's typing only, not from setText, and the refresh also
    // runs with signals blocked, so writing the text back never loops.
    QObject::connect(widget, &QLineEdit::textEdited, widget, [&edit](const QString& text) { edit.SetText(text.toStdString()); });
    views::HookControlEvents(edit, *widget);
    HookKeyPress(edit, *widget);
    return views::Bind<TEdit, QLineEdit>(edit, widget, [](TEdit& control, QLineEdit& lineEdit) {
        views::ApplyCommon(control, lineEdit);
        // A hidden edit gets its text when it is shown (showing refreshes the
        // view): laying out a text nobody sees, such as the cycle time every
        // ten machine cycles, cost more than the rest of those cycles.
        if (!control.Visible()) return;
        const QString text = Q(control.Text());
        // Set only when different: setText would also move the cursor to the end while the
        // operator is typing.
        if (lineEdit.text() != text) lineEdit.setText(text);
        lineEdit.setReadOnly(control.ReadOnly());
    });
}

QPushButton* View(TButton& button) {
    if (auto* existing = qobject_cast<QPushButton*>(views::Find(button))) return existing;
    auto* widget = new QPushButton;
    // The push button's press and release reach the control as left-button mouse events, and its
    // click as Click.
    QObject::connect(widget, &QPushButton::clicked, widget, [&button] { button.Click(); });
    QObject::connect(widget, &QPushButton::pressed, widget, [&button] { button.MouseDown(TMouseButton::Left); });
    QObject::connect(widget, &QPushButton::released, widget, [&button] { button.MouseUp(TMouseButton::Left); });
    const std::weak_ptr<const int> alive = button.LifeToken();
    new views::EventHook(widget, [&button, alive](QEvent& event) {
        // Returns false, so the widget still gets Leave and drops its hover look.
        if (event.type() == QEvent::Leave && !alive.expired()) button.MouseLeave();
        return false;
    });
    views::HookControlEvents(button, *widget);
    return views::Bind<TButton, QPushButton>(button, widget, [](TButton& control, QPushButton& pushButton) {
        views::ApplyCommon(control, pushButton);
        pushButton.setText(Literal(control.Caption()));
    });
}

QCheckBox* View(TCheckBox& checkBox) {
    if (auto* existing = qobject_cast<QCheckBox*>(views::Find(checkBox))) return existing;
    auto* widget = new QCheckBox;
    // clicked: the operator only; the control fires OnClick itself.
    QObject::connect(widget, &QCheckBox::clicked, widget, [&checkBox](bool checked) { checkBox.SetChecked(checked); });
    views::HookControlEvents(checkBox, *widget);
    return views::Bind<TCheckBox, QCheckBox>(checkBox, widget, [](TCheckBox& control, QCheckBox& box) {
        views::ApplyCommon(control, box);
        box.setText(Literal(control.Caption()));
        box.setChecked(control.Checked());
    });
}

QComboBox* View(TComboBox& comboBox) {
    if (auto* existing = qobject_cast<QComboBox*>(views::Find(comboBox))) return existing;
    auto* widget = new QComboBox;
    // Editable, yet typing adds no item: the text goes to OperatorEdit and the item list stays the
    // control's.
    widget->setEditable(true);
    widget->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(widget, &QComboBox::activated, widget, [&comboBox](int index) { comboBox.OperatorSelect(index); });
    QObject::connect(widget->lineEdit(), &QLineEdit::textEdited, widget,
                     [&comboBox](const QString& text) { comboBox.OperatorEdit(text.toStdString()); });
    views::HookControlEvents(comboBox, *widget);
    return views::Bind<TComboBox, QComboBox>(comboBox, widget, [](TComboBox& control, QComboBox& box) {
        views::ApplyCommon(control, box);
        QStringList items;
        for (const std::string& item : control.Items()) items.append(Q(item));
        QStringList shown;
        for (int i = 0; i < box.count(); ++i) shown.append(box.itemText(i));
        // The list is rebuilt only when it differs, because clearing also drops the current index
        // and the edit text on every refresh.
        if (shown != items) {
            box.clear();
            box.addItems(items);
        }
        // Setting the index puts that item's text in the edit field; the control's own Text then
        // wins when it differs, for example a typed text that matches no item.
        box.setCurrentIndex(control.ItemIndex());
        const QString text = Q(control.Text());
        if (box.currentText() != text) box.setEditText(text);
    });
}
