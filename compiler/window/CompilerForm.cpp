#include "compiler/window/CompilerForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <vector>

#include "common/FileError.h"
#include "compiler/AircraftProfile.h"
#include "compiler/Compile.h"
#include "compiler/FlightLoader.h"
#include "compiler/window/AnsiText.h"
#include "compiler/window/CompilerLayout.h"
#include "compiler/window/FieldEdit.h"
#include "compiler/window/Shapes.h"
#include "compiler/window/UiServices.h"
#include "compiler/window/WindowLook.h"

namespace tevaris {

namespace {

constexpr qreal FieldPointSize = 9.75;
constexpr qreal CreditPointSize = 8.25;

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString OptionName(Option option) {
  switch (option) {
    case Option::Check1: return QStringLiteral("Check1");
    case Option::Check2: return QStringLiteral("Check2");
    case Option::Check3: return QStringLiteral("Check3");
    case Option::Check4: return QStringLiteral("Check4");
  }
  return {};
}

// Qt knows no title-bar colour; the active highlight is the nearest system colour it offers.
QColor HighlightColour() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }
QColor ActiveTitleBarColour() { return HighlightColour(); }

void PaintAsField(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, FieldOrange);
  palette.setColor(QPalette::Window, FieldOrange);
  palette.setColor(QPalette::Button, FieldOrange);
  palette.setColor(QPalette::Text, ActiveTitleBarColour());
  palette.setColor(QPalette::ButtonText, ActiveTitleBarColour());
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

class CompilerForm::Private : public CompileHost {
 public:
  Private(CompilerForm* form, AircraftWindow window)
      : q(form), window(window), profile(ProfileFor(window)), info(profile, UiMessages()),
        layout(LayoutFor(window)) {}

  void Build();
  void BuildPictures();
  void BuildShapes();
  void BuildLabels();
  void BuildFields();
  void BuildChecks();
  void BuildButtons();
  void SetTabOrder();

  // The record stored a text: show it, without writing it back.
  void Show(Field field, const std::string& text);
  // The user changed the text of an editable field.
  void UserEdited(Field field, const QString& shown);

  void RunLoad(LoadKind kind);
  void RunCompile();

  void ReturnToMainWindow() override {
    q->hide();
    emit q->mainWindowRequested();
  }

  QLineEdit* Edit(Field field) const { return edits[static_cast<std::size_t>(field)]; }

  CompilerForm* q;
  AircraftWindow window;
  const AircraftProfile& profile;
  FlightInfo info;
  CompilerLayout layout;
  std::array<QLineEdit*, FieldCount> edits{};
  QComboBox* combo = nullptr;
  std::vector<WindowShape*> shapes;
  bool madeVisible = false;
  std::optional<Field> editing;  // the field whose user edit is being written
};

void CompilerForm::Private::Build() {
  q->setObjectName(Latin1(WindowName(window)));
  q->setWindowTitle(QStringLiteral("Tevaris - AI / ATC Adventure Compiler"));
  q->setWindowIcon(QIcon(QStringLiteral(":/assets/tevaris.ico")));
  QPalette palette = q->palette();
  palette.setColor(QPalette::Window, Qt::white);
  q->setPalette(palette);
  q->setAutoFillBackground(true);
  q->setFont(TahomaFont(FieldPointSize));
  q->resize(ClientWidth, ClientHeight);

  // The outlines are painted on the window itself, under every control.
  BuildShapes();
  BuildPictures();
  BuildLabels();
  BuildFields();
  BuildChecks();
  BuildButtons();
  SetTabOrder();

  info.SetObserver([this](Field field, const std::string& text) { Show(field, text); });
}

void CompilerForm::Private::BuildPictures() {
  auto* wordmark = new QLabel(q);
  wordmark->setObjectName(QStringLiteral("Picture3"));
  const QPixmap wordmarkPicture(QStringLiteral(":/assets/wordmark.gif"));
  wordmark->setPixmap(wordmarkPicture);
  // Fitted to its picture.
  wordmark->setGeometry(QRect(layout.picture3.Pixels().topLeft(), wordmarkPicture.size()));

  auto* banner = new QLabel(q);
  banner->setObjectName(QStringLiteral("Picture5"));
  banner->setPixmap(QPixmap(QStringLiteral(":/assets/banner.bmp")));
  banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // only the top of the banner shows
  banner->setGeometry(layout.picture5.Pixels());
}

void CompilerForm::Private::BuildShapes() {
  shapes.push_back(new WindowShape(layout.shape1.Pixels(), layout.outlineColour, q));
  shapes.back()->setObjectName(QStringLiteral("Shape1"));
  shapes.push_back(new WindowShape(layout.shape2.Pixels(), layout.outlineColour, q));
  shapes.back()->setObjectName(QStringLiteral("Shape2"));
  for (const LinePlace& line : layout.lines) {
    shapes.push_back(new WindowShape(QLine(TwipsToPixels(line.x1), TwipsToPixels(line.y1),
                                           TwipsToPixels(line.x2), TwipsToPixels(line.y2)),
                                     layout.bracketColour, q));
    shapes.back()->setObjectName(Latin1(line.name));
  }
}

void CompilerForm::Private::BuildLabels() {
  for (const LabelPlace& place : layout.labels) {
    auto* label = new QLabel(Latin1(place.text), q);
    label->setObjectName(Latin1(place.name));
    label->setTextFormat(Qt::PlainText);  // keeps the leading blanks
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place.rect.Pixels());
    QPalette palette = label->palette();
    switch (place.look) {
      case LabelLook::Plain:
        palette.setColor(QPalette::WindowText, Navy);
        break;
      case LabelLook::Heading:
        palette.setColor(QPalette::WindowText, Navy);
        palette.setColor(QPalette::Window, FieldOrange);
        label->setAutoFillBackground(true);
        break;
      case LabelLook::Altitude:
        palette.setColor(QPalette::WindowText, HighlightColour());
        break;
      case LabelLook::Credit:
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setFont(TahomaFont(CreditPointSize));
        break;
    }
    label->setPalette(palette);
  }
}

void CompilerForm::Private::BuildFields() {
  for (const FieldPlace& place : layout.fields) {
    const QString name = Latin1(FieldName(place.field));
    QLineEdit* edit = nullptr;
    if (place.field == Field::Combo1) {
      // A combo box whose list stays empty: it shows the text written to it, and the user can
      // neither type into it nor choose from it.
      combo = new QComboBox(q);
      combo->setObjectName(name);
      combo->setEditable(true);
      combo->setLineEdit(new FieldEdit(combo));
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setGeometry(place.rect.Pixels());
      PaintAsField(combo);
      edit = combo->lineEdit();
      edit->setReadOnly(true);
    } else {
      edit = new FieldEdit(q);
      edit->setObjectName(name);
      edit->setFrame(false);
      edit->setTextMargins(0, 0, 0, 0);
      edit->setAlignment((place.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      edit->setGeometry(place.rect.Pixels());
      edit->setReadOnly(!UserMayChange(place.field));
    }
    PaintAsField(edit);
    // A field takes any text, of any length.
    edit->setMaxLength(INT_MAX);
    edit->setFocusPolicy(Qt::StrongFocus);  // locked fields take the focus too
    if (UserMayChange(place.field)) {
      const Field field = place.field;
      QObject::connect(edit, &QLineEdit::textEdited, q,
                       [this, field](const QString& text) { UserEdited(field, text); });
    }
    edits[static_cast<std::size_t>(place.field)] = edit;
  }
}

void CompilerForm::Private::BuildChecks() {
  for (const CheckPlace& place : layout.checks) {
    auto* check = new QCheckBox(q);
    check->setObjectName(OptionName(place.option));
    check->setGeometry(place.rect.Pixels());
    PaintAsField(check);
    check->setChecked(info.IsTicked(place.option));
    const Option option = place.option;
    // Ticking runs nothing; the compile reads the option when it runs.
    QObject::connect(check, &QCheckBox::toggled, q,
                     [this, option](bool ticked) { info.SetTicked(option, ticked); });
  }
}

void CompilerForm::Private::BuildButtons() {
  struct Button {
    const char* name;
    const char* face;
    const char* words;
    TwipRect rect;
    std::function<void()> click;
  };
  const std::array<Button, 3> buttons{{
      {"Command7", ":/assets/button_load.bmp", "Load Flight Plan", layout.command7, [this] { RunLoad(LoadKind::Reload); }},
      {"Command2", ":/assets/button_compile.bmp", "Compile Adventure", layout.command2, [this] { RunCompile(); }},
      {"Command5", ":/assets/button_exit.bmp", "Exit", layout.command5, [] { EndProgram(0); }},
  }};
  for (const Button& b : buttons) {
    auto* button = new QPushButton(q);
    button->setObjectName(QString::fromLatin1(b.name));
    // The face carries the words; the button shows no caption of its own.
    const QPixmap face(QString::fromLatin1(b.face));
    button->setIcon(QIcon(face));
    button->setIconSize(face.size());
    button->setAccessibleName(QString::fromLatin1(b.words));
    button->setGeometry(b.rect.Pixels());
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, q, b.click);
  }
}

void CompilerForm::Private::SetTabOrder() {
  QWidget* previous = nullptr;
  for (std::string_view name : layout.tabOrder) {
    auto* widget = q->findChild<QWidget*>(Latin1(name), Qt::FindDirectChildrenOnly);
    if (!widget) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void CompilerForm::Private::Show(Field field, const std::string& text) {
  QLineEdit* edit = Edit(field);
  if (!edit) return;
  const QString shown = DecodeAnsi(text);
  if (edit->text() == shown) return;
  edit->setText(shown);  // fires no textEdited, so nothing goes back into the record
  // A text that the code writes shows from its start; the one being typed keeps the caret at its end.
  edit->setCursorPosition(editing == field ? static_cast<int>(shown.size()) : 0);
}

void CompilerForm::Private::UserEdited(Field field, const QString& shown) {
  const std::optional<Field> outer = editing;
  editing = field;
  // Characters the code page lacks become '?', and the field then shows what the record holds.
  info.Write(field, EncodeAnsi(shown));
  editing = outer;
  // The change operation may have rewritten this very field while the edit was being handled.
  Show(field, info.Text(field));
}

void CompilerForm::Private::RunLoad(LoadKind kind) {
  try {
    LoadFlight(info, kind);
  } catch (const FileError& error) {
    ReportAndEnd(error);
  }
}

void CompilerForm::Private::RunCompile() {
  try {
    CompileAdventure(info, ".", *this);
  } catch (const FileError& error) {
    ReportAndEnd(error);
  }
}

CompilerForm::CompilerForm(AircraftWindow window, QWidget* parent)
    : QWidget(parent, Qt::Window), d_(std::make_unique<Private>(this, window)) {
  d_->Build();
}

CompilerForm::~CompilerForm() {
  // The controls go before the record their handlers write.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void CompilerForm::ShowForm() {
  if (!d_->madeVisible) {
    d_->madeVisible = true;
    // The Load runs to its end, message boxes included, before the window is visible; a failed
    // load still shows the window.
    d_->RunLoad(LoadKind::WindowLoad);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      // With the native window made, its title bar and border count in the centring where the
      // system knows them before the window shows.
      winId();
      const QRect frame = frameGeometry();
      const QRect centred =
          QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame.size(), screen->availableGeometry());
      move(pos() + centred.topLeft() - frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    d_->Edit(Field::Text1)->setFocus();
    return;
  }
  show();
  raise();
  activateWindow();
}

void CompilerForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const WindowShape* shape : d_->shapes) shape->Paint(painter);
}

FlightInfo& CompilerForm::Info() { return d_->info; }

AircraftWindow CompilerForm::Window() const { return d_->window; }

void CompilerForm::closeEvent(QCloseEvent* event) {
  // The main window is hidden while a compiler window shows, so closing this one ends the
  // program, as Exit does.
  event->accept();
  EndProgram(0);
}

}  // namespace tevaris
