#include "platform/qt_ui.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <map>

#include "platform/control_styles.h"
#include "platform/gdi.h"
#include "platform/qt_bridge.h"
#include "platform/tdc.h"

#include "platform/dialog.h"
#include "platform/qt_dialogue.h"
#include "platform/qt_peer.h"
#include "platform/window.h"

namespace {

QWidget* OwnerWidget(TWindow* owner) {
  while (owner && !(owner->peer && owner->peer->frame)) owner = owner->Parent;
  if (owner) return owner->peer->frame->window();
  return QApplication::activeWindow();
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// One owner-drawn item, drawn by the dialog on a white bitmap of the item's size.
QImage DessineItem(TDialog& dlg, int id, int item, QSize size, bool selected) {
  TBitmap b(std::max(1, size.width()), std::max(1, size.height()), RGB(255, 255, 255));
  {
    TQtDC dc(b);
    dlg.DrawItem(id, item, dc, RECT{0, 0, b.Width(), b.Height()}, selected);
  }
  return ImageOf(b).copy();
}

// Items of an owner-drawn combo box's list.
class DelegueProprietaire : public QAbstractItemDelegate {
 public:
  DelegueProprietaire(TDlgItem* it, QObject* parent) : QAbstractItemDelegate(parent), it(it) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    bool sel = opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    p->drawImage(opt.rect.topLeft(), DessineItem(*it->Dialog, it->Id, index.row(), opt.rect.size(), sel));
  }
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex&) const override {
    const int h = QFontMetrics(opt.font).height();
    int w = opt.rect.width() > 0 ? opt.rect.width() : 10 * h, hh = h;
    it->Dialog->MeasureItem(it->Id, h, w, hh);
    return QSize(w, std::max(1, hh));
  }
  TDlgItem* it;
};

// Combo box whose items the dialog draws (CBS_OWNERDRAWFIXED): the closed box shows the
// selected item drawn the same way.
class ComboProprietaire : public QComboBox {
 public:
  ComboProprietaire(TDlgItem* it, QWidget* parent) : QComboBox(parent), it(it) {
    setItemDelegate(new DelegueProprietaire(it, this));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter sp(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    sp.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (currentIndex() < 0) return;
    QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    sp.drawImage(r.topLeft(), DessineItem(*it->Dialog, it->Id, currentIndex(), r.size(), hasFocus()));
  }
  TDlgItem* it;
};

// Statics that are a white rectangle or a black frame, or whose inside the dialog paints: the
// style's drawing, the text if any, then the dialog's painting.
class StaticPeint : public QWidget {
 public:
  StaticPeint(TDlgItem* it, QWidget* parent) : QWidget(parent), it(it) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    TBitmap b(std::max(1, width()), std::max(1, height()), FromRgb32(palette().color(QPalette::Window).rgb()));
    {
      TQtDC dc(b);
      const RECT rc{0, 0, b.Width(), b.Height()};
      const uint32_t type = it->Tmpl.style & 0x1F;
      if (type == SS_WHITERECT) dc.FillRect(rc, GetStockBrush(WHITE_BRUSH));
      if (type == SS_BLACKFRAME) dc.FrameRect(rc, GetStockBrush(BLACK_BRUSH));
      if (!it->Text.empty()) {
        RECT r{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
        dc.SelectObject(GetStockFont(ANSI_VAR_FONT));
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(it->Text, r, DT_LEFT | DT_WORDBREAK);
      }
      if (it->OwnerPaint) it->Dialog->PaintItem(it->Id, dc, rc);
    }
    QPainter p(this);
    p.drawImage(0, 0, ImageOf(b));
  }
  TDlgItem* it;
};

// A radio button of a group (TDialog::GroupeRadio): the arrow keys move to the next enabled one
// of the group, round at the ends, and choose it, as the old dialogs did; a focus that moved
// without choosing would leave the former choice in force unseen.
class RadioClavier : public QRadioButton {
 public:
  RadioClavier(TDlgItem* it, QWidget* parent, const std::map<const TDlgItem*, QWidget*>& widgets)
      : QRadioButton(parent), it(it), widgets(widgets) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    int sens = 0;
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Right) sens = 1;
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Left) sens = -1;
    if (!sens || !it->Dialog) return QRadioButton::keyPressEvent(e);
    const std::vector<TDlgItem*> v = it->Dialog->GroupeRadio(it);
    const int n = (int)v.size();
    int i = 0;
    while (i < n && v[i] != it) ++i;
    for (int pas = 1; pas < n; ++pas) {
      const TDlgItem* suivant = v[((i + sens * pas) % n + n) % n];
      auto w = widgets.find(suivant);
      if (!suivant->Enabled || !suivant->Visible || w == widgets.end()) continue;
      w->second->setFocus(Qt::TabFocusReason);
      if (!suivant->Check) static_cast<QAbstractButton*>(w->second)->click();
      break;
    }
    e->accept();
  }
  TDlgItem* it;
  const std::map<const TDlgItem*, QWidget*>& widgets;
};

// A group of radio buttons is one tab stop, its checked button (TDialog::ArretDuGroupe); the
// others take the focus from the mouse and the arrow keys only.
void SuitArretDuGroupe(TDlgItem* it, const std::map<const TDlgItem*, QWidget*>& widgets) {
  if (!it->Dialog) return;
  const TDlgItem* arret = it->Dialog->ArretDuGroupe(it);
  for (const TDlgItem* r : it->Dialog->GroupeRadio(it)) {
    auto w = widgets.find(r);
    if (w != widgets.end()) w->second->setFocusPolicy(r == arret ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

bool StaticPeintParLeStyle(const TDlgItem* it) {
  const uint32_t type = it->Tmpl.style & 0x1F;
  return it->OwnerPaint || type == SS_WHITERECT || type == SS_BLACKFRAME;
}

// A dialog on screen: its widgets follow the items' state and report the user's actions.
class ModalDialog : public QDialog {
 public:
  ModalDialog(TDialog& d, QWidget* parent) : QDialog(parent), dlg(d) {
    setWindowTitle(Q(d.Template.caption));
    // The templates leave the old platform's small check marks room for their labels.
    setStyleSheet(
        "QRadioButton, QCheckBox { spacing: 3px; }"
        " QRadioButton::indicator, QCheckBox::indicator { width: 11px; height: 11px; }");
    // Dialog units from the dialog font's average character size, the average taken over the
    // alphabet as the old platform did (the font's own average is too narrow for real text),
    // measured bold as its system font was, so that the templates' texts fit their controls.
    QFont gras = font();
    gras.setBold(true);
    QFontMetrics fm(gras);
    const int alphabet = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double cx = std::max(fm.averageCharWidth(), (alphabet / 26 + 1) / 2), cy = fm.height();
    auto px = [&](int x) { return (int)(x * cx / 4.0 + 0.5); };
    auto py = [&](int y) { return (int)(y * cy / 8.0 + 0.5); };
    resize(px(d.Template.cx), py(d.Template.cy));
    for (auto& up : d.Items) {
      TDlgItem* it = up.get();
      const TControlTemplate& t = it->Tmpl;
      QRect g(px(t.x), py(t.y), px(t.cx), py(t.cy));
      QWidget* w = nullptr;
      switch (it->Kind) {
        case TControlKind::Static: {
          if (StaticPeintParLeStyle(it)) {
            auto* sp = new StaticPeint(it, this);
            it->onChanged = [sp, it] {
              sp->setEnabled(it->Enabled);
              sp->update();
            };
            it->onInvalidate = [sp] { sp->update(); };
            w = sp;
            break;
          }
          auto* l = new QLabel(this);
          l->setWordWrap(true);
          l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
          // A label made for one line would cut the line it wraps: it grows to the right instead,
          // and the dialog with it (a station's name of 29 characters in the link dialog).
          const bool uneLigne = g.height() < 2 * QFontMetrics(font()).lineSpacing();
          it->onChanged = [this, l, it, uneLigne] {
            l->setText(Q(it->Text));
            l->setEnabled(it->Enabled);
            if (uneLigne) Elargit(l);
          };
          w = l;
          break;
        }
        case TControlKind::Button:
        case TControlKind::DefButton:
        case TControlKind::OwnerButton: {
          auto* b = new QPushButton(this);
          // The button that has the focus takes Enter, else the default one.
          b->setDefault(it->Kind == TControlKind::DefButton);
          b->setAutoDefault(true);
          if (it->Kind == TControlKind::DefButton) defaut = b;
          if (it->Id == IDOK) ok = b;
          connect(b, &QPushButton::clicked, [it] { it->UserClick(); });
          it->onChanged = [b, it] {
            b->setText(Q(it->Text));
            b->setEnabled(it->Enabled);
          };
          w = b;
          break;
        }
        case TControlKind::Edit: {
          auto* e = new QLineEdit(this);
          if (it->TextLimit > 0) e->setMaxLength(it->TextLimit - 1);
          it->onFocus = [e] {
            e->setFocus(Qt::OtherFocusReason);
            e->selectAll();
          };
          connect(e, &QLineEdit::textEdited, [it](const QString& s) { it->UserSetText(s.toStdString()); });
          connect(e, &QLineEdit::editingFinished, [it] { it->UserKillFocus(); });
          it->onChanged = [e, it] {
            if (e->text().toStdString() != it->Text) e->setText(Q(it->Text));
            e->setEnabled(it->Enabled);
          };
          w = e;
          break;
        }
        case TControlKind::CheckBox: {
          auto* c = new QCheckBox(this);
          connect(c, &QCheckBox::clicked, [c, it] {
            c->setChecked(it->Check);
            it->UserClick();
          });
          it->onChanged = [c, it] {
            c->setText(Q(it->Text));
            c->setChecked(it->Check);
            c->setEnabled(it->Enabled);
          };
          w = c;
          break;
        }
        case TControlKind::RadioButton: {
          auto* r = new RadioClavier(it, this, widgets);
          r->setAutoExclusive(false);
          connect(r, &QRadioButton::clicked, [r, it] {
            r->setChecked(it->Check);
            it->UserClick();
          });
          it->onChanged = [this, r, it] {
            r->setText(Q(it->Text));
            r->setChecked(it->Check);
            r->setEnabled(it->Enabled);
            SuitArretDuGroupe(it, widgets);
          };
          w = r;
          break;
        }
        case TControlKind::GroupBox: {
          auto* gb = new QGroupBox(this);
          it->onChanged = [gb, it] { gb->setTitle(Q(it->Text)); };
          w = gb;
          gb->lower();
          break;
        }
        case TControlKind::ListBox: {
          auto* l = new QListWidget(this);
          l->setSelectionMode(QAbstractItemView::SingleSelection);
          // The selection is the user's choice; the cursor row the view puts on its first row
          // when it takes the focus is not one.
          connect(l, &QListWidget::itemSelectionChanged, [l, it] {
            const auto sel = l->selectedItems();
            const int row = sel.isEmpty() ? -1 : l->row(sel.front());
            if (row != it->Sel) it->UserSelect(row);
          });
          it->onChanged = [l, it] {
            QSignalBlocker b(l);
            if (l->count() != (int)it->Items.size()) {
              l->clear();
              for (auto& s : it->Items) l->addItem(Q(s));
            }
            if (it->Sel >= 0) {
              l->setCurrentRow(it->Sel);
            } else {
              l->clearSelection();
              l->setCurrentIndex(QModelIndex());
            }
            l->setEnabled(it->Enabled);
          };
          w = l;
          break;
        }
        case TControlKind::ComboBox: {
          QComboBox* c = (t.style & CBS_OWNERDRAWFIXED) ? new ComboProprietaire(it, this) : new QComboBox(this);
          connect(c, qOverload<int>(&QComboBox::activated), [it](int i) { it->UserSelect(i); });
          it->onChanged = [c, it] {
            QSignalBlocker b(c);
            if (c->count() != (int)it->Items.size()) {
              c->clear();
              for (auto& s : it->Items) c->addItem(Q(s));
            }
            c->setCurrentIndex(it->Sel);
            c->setEnabled(it->Enabled);
          };
          w = c;
          g.setHeight(std::max(g.height(), c->sizeHint().height()));
          if (g.height() > 3 * c->sizeHint().height()) g.setHeight(c->sizeHint().height());
          break;
        }
        case TControlKind::ScrollBar: {
          auto* s = new QScrollBar(t.cx >= t.cy ? Qt::Horizontal : Qt::Vertical, this);
          connect(s, &QScrollBar::valueChanged, [it](int v) {
            if (v != it->Pos) {
              it->Pos = v;
              if (it->Dialog) it->Dialog->Notify(it->Id, SB_THUMBPOSITION);
            }
          });
          it->onChanged = [s, it] {
            QSignalBlocker b(s);
            s->setRange(it->Min, it->Max);
            s->setValue(it->Pos);
          };
          w = s;
          break;
        }
      }
      if (w) {
        if (!premier && w->focusPolicy() != Qt::NoFocus) premier = w;
        ids[w] = it->Id;
        widgets[it] = w;
        if (!it->onFocus) it->onFocus = [w] { w->setFocus(Qt::OtherFocusReason); };
        w->setGeometry(g);
        // Every kind follows the item's visibility as well.
        it->onChanged = [w, it, suivre = std::move(it->onChanged)] {
          suivre();
          w->setVisible(it->Visible);
        };
        it->onChanged();
      }
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
      auto i = ids.find(maintenant);
      if (i != ids.end()) dlg.FocusId = i->second;
    });
    // Enter presses OK when no button of the template is the default one.
    if (!defaut && ok) ok->setDefault(true);
    d.onClose = [this] { done(dlg.Result()); };
    d.onCaption = [this] { setWindowTitle(Q(dlg.Template.caption)); };
  }
  ~ModalDialog() override {
    dlg.onClose = nullptr;
    dlg.onCaption = nullptr;
    for (auto& it : dlg.Items) {
      it->onChanged = nullptr;
      it->onInvalidate = nullptr;
      it->onFocus = nullptr;
    }
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    // The first control that takes the focus has it, unless the dialog gave it to another one;
    // an edit's text is selected then, so that typing replaces the proposed value.
    if (dejaMontre) return;
    dejaMontre = true;
    TDlgItem* cible = dlg.FocusId ? dlg.Item(dlg.FocusId) : nullptr;
    if (cible && cible->onFocus) cible->onFocus();
    else if (premier) {
      premier->setFocus(Qt::OtherFocusReason);
      if (auto* e = qobject_cast<QLineEdit*>(premier)) e->selectAll();
    }
  }

 public:
  void reject() override {
    // Escape and the close box act as the Cancel button.
    dlg.Cancel();
    if (dlg.IsOpen()) dlg.CloseWindow(IDCANCEL);
  }
  void accept() override { dlg.Ok(); }

 private:
  // A one-line label as wide as its text, and the dialog as wide as it, with the margin the
  // template leaves on the label's left kept on its right.
  void Elargit(QLabel* l) {
    const int largeur = l->fontMetrics().horizontalAdvance(l->text()) + 2;
    if (largeur <= l->width()) return;
    l->resize(largeur, l->height());
    const int droite = l->x() + largeur + std::max(l->x(), 4);
    if (droite > width()) resize(droite, height());
  }

 public:
  TDialog& dlg;
  QWidget* premier = nullptr;
  std::map<QWidget*, int> ids;
  std::map<const TDlgItem*, QWidget*> widgets;
  QPushButton* defaut = nullptr;
  QPushButton* ok = nullptr;
  bool dejaMontre = false;
};

}  // namespace

int TQtUi::MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox box(OwnerWidget(owner));
  box.setWindowTitle(Q(caption));
  box.setText(Q(text));
  switch (flags & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
      ok = box.addButton("OK", QMessageBox::AcceptRole);
      cancel = box.addButton("Annuler", QMessageBox::RejectRole);
      break;
    case MB_YESNO:
      yes = box.addButton("Oui", QMessageBox::YesRole);
      no = box.addButton("Non", QMessageBox::NoRole);
      break;
    case MB_YESNOCANCEL:
      yes = box.addButton("Oui", QMessageBox::YesRole);
      no = box.addButton("Non", QMessageBox::NoRole);
      cancel = box.addButton("Annuler", QMessageBox::RejectRole);
      break;
    default: ok = box.addButton("OK", QMessageBox::AcceptRole); break;
  }
  box.exec();
  QAbstractButton* c = box.clickedButton();
  if (c && c == ok) return IDOK;
  if (c && c == yes) return IDYES;
  if (c && c == no) return IDNO;
  if (cancel) return IDCANCEL;
  return no ? IDNO : IDOK;
}

void TQtUi::MessageBeep(int) { QApplication::beep(); }

std::unique_ptr<QDialog> kavqt::FenetreDialogue(TDialog& dlg, QWidget* parent) {
  return std::make_unique<ModalDialog>(dlg, parent);
}

int TQtUi::ExecDialog(TDialog& dlg) {
  ModalDialog d(dlg, OwnerWidget(dlg.Parent));
  dlg.BeginModal();
  if (!dlg.IsOpen()) return dlg.Result();
  if (dlg.HasPosition) d.move(dlg.Position.x, dlg.Position.y);
  d.exec();
  if (dlg.IsOpen()) dlg.CloseWindow(IDCANCEL);
  return dlg.Result();
}

namespace {

QString& Dossier() {
  static QString d = QDir::currentPath();
  return d;
}

}  // namespace

QString kavqt::DossierDesDialogues() { return Dossier(); }

std::string kavqt::RetientChoix(const QString& chemin) {
  const QFileInfo f(chemin);
  Dossier() = f.absolutePath();
  return f.absoluteFilePath().toStdString();
}

namespace {

// The toolkit's file list writes sizes and dates in the system's language; the program's own
// (French) is used for them as for every other text.
// The type of a file of the program is the one its filter names ("Fichier KAV"), which the
// system does not know ("inconnu").
class ListeEnFrancais : public QIdentityProxyModel {
 public:
  ListeEnFrancais(QObject* parent, std::vector<std::pair<QString, QString>> types)
      : QIdentityProxyModel(parent), typesDuProgramme(std::move(types)) {}
  QVariant data(const QModelIndex& i, int role) const override {
    auto* m = qobject_cast<QFileSystemModel*>(sourceModel());
    if (m && role == Qt::DisplayRole && i.column() >= 1 && i.column() <= 3) {
      const QModelIndex s = mapToSource(i);
      if (i.column() == 3) return QLocale().toString(m->lastModified(s), QLocale::ShortFormat);
      if (i.column() == 1 && !m->isDir(s)) return QLocale().formattedDataSize(m->size(s));
      if (i.column() == 2 && !m->isDir(s))
        for (const auto& [suffixe, type] : typesDuProgramme)
          if (m->fileName(s.siblingAtColumn(0)).endsWith(suffixe, Qt::CaseInsensitive)) return type;
    }
    return QIdentityProxyModel::data(i, role);
  }

 private:
  std::vector<std::pair<QString, QString>> typesDuProgramme;  // ".kav", "Fichier KAV"
};

}  // namespace

std::unique_ptr<QFileDialog> kavqt::FenetreFichier(QWidget* parent, bool save, const std::string& titre,
                                                   const TFileFilter& filter, const std::string& nom) {
  // The descriptions often name their pattern already ("Fichiers KAV(*.KAV)").
  auto choix = [](const std::string& d, const std::string& p) {
    QString t = Q(d);
    return t.contains('(') ? t.left(t.indexOf('(')).trimmed() + " (" + Q(p) + ")" : t + " (" + Q(p) + ")";
  };
  QStringList filtres{choix(filter.description, filter.pattern)};
  for (auto& [d, p] : filter.autres) filtres << choix(d, p);
  // "Fichiers KAV" for "*.kav" gives each such file the type "Fichier KAV".
  std::vector<std::pair<QString, QString>> types;
  auto type = [&types](const std::string& d, const std::string& p) {
    const QString motif = Q(p), description = Q(d).section('(', 0, 0).trimmed();
    if (!motif.startsWith("*.") || motif.indexOf('*', 1) >= 0 || description.isEmpty()) return;
    types.emplace_back(motif.mid(1),
                       description.startsWith("Fichiers ") ? "Fichier " + description.mid(9) : description);
  };
  type(filter.description, filter.pattern);
  for (auto& [d, p] : filter.autres) type(d, p);
  // The toolkit's own dialog, whose texts its translations give.
  auto d = std::make_unique<QFileDialog>(parent, Q(titre));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The program asks its own question before it writes over a file.
  d->setOption(QFileDialog::DontConfirmOverwrite);
  d->setProxyModel(new ListeEnFrancais(d.get(), std::move(types)));
  d->setNameFilters(filtres);
  // Each column as wide as its title and its texts ("Dernière modification", "638 octets"); the
  // names take what is left.
  if (auto* vue = d->findChild<QTreeView*>("treeView")) {
    for (int c = 1; c <= 3; ++c) vue->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    vue->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    vue->header()->setStretchLastSection(false);
  }
  d->resize(d->sizeHint().expandedTo(QSize(760, 420)));
  // A name with a folder opens there (a relative one from the current folder); a bare name or
  // a pattern, in the current folder.
  const QString n = Q(nom);
  const int barre = n.lastIndexOf('/');
  QString dossier = Dossier(), fichier = n;
  if (barre >= 0) {
    dossier = QDir(Dossier()).absoluteFilePath(n.left(barre + 1));
    fichier = n.mid(barre + 1);
  }
  d->setDirectory(dossier);
  if (!fichier.isEmpty()) d->selectFile(fichier);
  // A folder's name typed and accepted enters it, and the toolkit leaves the folder's name in the
  // name field: the name proposed is put back. The list's root follows every way of entering a
  // folder, a name accepted included.
  if (auto* liste = d->findChild<QFileSystemModel*>("qt_filesystem_model"))
    QObject::connect(liste, &QFileSystemModel::rootPathChanged, d.get(),
                     [dlg = d.get(), fichier](const QString& entre) {
                       QTimer::singleShot(0, dlg, [dlg, fichier, entre] {
                         auto* nom = dlg->findChild<QLineEdit*>("fileNameEdit");
                         // Set by hand: the toolkit does not change a name field that has the focus.
                         if (nom && !fichier.isEmpty() && nom->text() == QFileInfo(entre).fileName()) {
                           nom->setText(fichier);
                           nom->selectAll();
                         }
                       });
                     });
  return d;
}

namespace {

// The file dialog's type column asks for its words under a context the toolkit's French
// translations do not have yet; the dialog's own context has the same words.
class Complements : public QTranslator {
 public:
  QString translate(const char* contexte, const char* source, const char* desambiguation, int n) const override {
    if (qstrcmp(contexte, "QAbstractFileIconProvider") != 0) return QString();
    const QString t = QCoreApplication::translate("QFileDialog", source, desambiguation, n);
    return t == QLatin1String(source) ? QString() : t;
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

TQtUi::TQtUi() : traduction(std::make_unique<QTranslator>()), complements(std::make_unique<Complements>()) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  if (traduction->load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(traduction.get());
    QCoreApplication::installTranslator(complements.get());
  }
}

TQtUi::~TQtUi() {
  QCoreApplication::removeTranslator(complements.get());
  QCoreApplication::removeTranslator(traduction.get());
}

bool TQtUi::GetFileName(TWindow* owner, bool save, const std::string& title, const TFileFilter& filter,
                        std::string& path) {
  auto d = kavqt::FenetreFichier(OwnerWidget(owner), save, title, filter, path);
  if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return false;
  path = kavqt::RetientChoix(d->selectedFiles().front());
  return true;
}

void TQtUi::RetientFichier(const std::string& path) { kavqt::RetientChoix(QFile::decodeName(path.c_str())); }
