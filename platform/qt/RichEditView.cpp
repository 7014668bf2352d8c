// The rich edit's view: a list of lines over the control's buffer. The model
// reads lines on demand, and changes are taken in once per turn of the event
// loop, so a program of a million lines, or a million lines added one by one,
// costs no more than the lines on screen.
#include <QAbstractListModel>
#include <QListView>
#include <QScrollBar>
#include <QTimer>

#include "RichEdit.h"
#include "ViewBinding.h"
#include "Views.h"

namespace {

constexpr int kRowsLaidOutPerBatch = 10000;

class LinesModel : public QAbstractListModel {
public:
    explicit LinesModel(TRichEdit& edit, QObject* parent) : QAbstractListModel(parent), edit_(edit), rows_(edit.Lines().Count()) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        // Between a change and its refresh the buffer may be shorter: "" then.
        // A huge line is shown shortened: laying it out whole took the window
        // thread for seconds.
        return QString::fromStdString(edit_.ShownLine(index.row()));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractListModel::flags(index);
        if (!edit_.ReadOnly() && edit_.LineShownWhole(index.row())) flags |= Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || index.row() >= edit_.Lines().Count()) return false;
        if (!edit_.LineShownWhole(index.row())) return false;  // only its shortened text is at hand
        const std::string text = value.toString().toStdString();
        if (text == edit_.Lines()[index.row()]) return false;
        edit_.Lines().Set(index.row(), text);
        return true;
    }

    // Takes in every change since the last refresh.
    void Refresh() {
        beginResetModel();
        rows_ = edit_.Lines().Count();
        endResetModel();
    }

private:
    TRichEdit& edit_;
    int rows_;
};

}  // namespace

QListView* View(TRichEdit& richEdit) {
    if (auto* existing = qobject_cast<QListView*>(views::Find(richEdit))) return existing;
    auto* list = new QListView;
    list->setUniformItemSizes(true);  // no per-line measuring: a million lines stay cheap
    // Laid out in batches between the window's events, so that the machine
    // cycle goes on. Qt's 100 rows a batch took the loop 10,000 turns for a
    // million lines, which cost nearly as much as the layout itself; 10,000
    // rows take about half a millisecond.
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(kRowsLaidOutPerBatch);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    auto* model = new LinesModel(richEdit, list);
    list->setModel(model);
    views::HookControlEvents(richEdit, *list);

    auto shownRevision = std::make_shared<unsigned long long>(richEdit.Revision());
    auto refreshQueued = std::make_shared<bool>(false);
    const std::weak_ptr<const int> alive = richEdit.LifeToken();
    QPointer<QListView> guarded(list);
    return views::Bind<TRichEdit, QListView>(richEdit, list, [=](TRichEdit& control, QListView& view) {
        views::ApplyCommon(control, view);
        if (control.Revision() == *shownRevision || *refreshQueued) return;
        *refreshQueued = true;
        QTimer::singleShot(0, &view, [=, &control] {
            *refreshQueued = false;
            if (alive.expired() || !guarded) return;
            *shownRevision = control.Revision();
            const int scrolled = guarded->verticalScrollBar()->value();
            model->Refresh();
            guarded->verticalScrollBar()->setValue(scrolled);
        });
    });
}
