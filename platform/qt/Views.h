#pragma once
// The Qt widget that shows a control: made on first request, the same one on
// every later request, destroyed with its control. A window lays these out
// with Qt layouts; the widgets show the control's state and write the
// operator's input back to it.
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QWidget;

class TButton;
class TCheckBox;
class TComboBox;
class TControl;
class TEdit;
class TForm;
class TGroupBox;
class TImage;
class TLabel;
class TMainMenu;
class TPageControl;
class TPanel;
class TRichEdit;
class TTabSheet;

QLabel* View(TLabel& label);
QLineEdit* View(TEdit& edit);
QPushButton* View(TButton& button);
QCheckBox* View(TCheckBox& checkBox);
QComboBox* View(TComboBox& comboBox);
// A list of lines that stays quick with a million of them; a double click
// edits a line unless the rich edit is read-only.
QListView* View(TRichEdit& richEdit);
QGroupBox* View(TGroupBox& groupBox);
QFrame* View(TPanel& panel);
QTabWidget* View(TPageControl& pageControl);
// The page's container; its page control's view holds it as a tab.
QWidget* View(TTabSheet& sheet);
QMenuBar* View(TMainMenu& menu);
QWidget* View(TImage& image);
// A top-level window, shown and hidden with the form.
QWidget* View(TForm& form);

// The view made for a control so far, or nullptr.
QWidget* ExistingView(const TControl& control);
