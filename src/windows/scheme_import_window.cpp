// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/scheme_import_window.h"

#include "cp932/cp932.h"
#include "widgets/fonts.h"
#include "widgets/handler_guard.h"
#include "windows/read_only_table.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace tintbox;

namespace {

const char* const kColumns[] = {"項目", "色", "出典"};

struct SystemColourMeaning {
    const char* name;
    const char* meaning;
};

// What each current system colour stands for; a deprecated one is told by
// the current one it equals.
constexpr SystemColourMeaning kSystemColourMeanings[] = {
    {"AccentColor", "アクセントのある部品の背景"},
    {"AccentColorText", "アクセントのある部品の文字"},
    {"ActiveText", "押されているリンクの文字"},
    {"ButtonBorder", "ボタンの枠"},
    {"ButtonFace", "ボタンの地"},
    {"ButtonText", "ボタンの文字"},
    {"Canvas", "文書の背景"},
    {"CanvasText", "文書の文字"},
    {"Field", "入力欄の地"},
    {"FieldText", "入力欄の文字"},
    {"GrayText", "使えない項目の文字"},
    {"Highlight", "選択範囲の地"},
    {"HighlightText", "選択範囲の文字"},
    {"LinkText", "未訪問リンクの文字"},
    {"Mark", "マーカーで強調した部分の地"},
    {"MarkText", "マーカーで強調した部分の文字"},
    {"SelectedItem", "選択された項目の地"},
    {"SelectedItemText", "選択された項目の文字"},
    {"VisitedText", "訪問済みリンクの文字"},
};

QString text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString meaningOf(const std::string& systemColour)
{
    for (const SystemColourMeaning& m : kSystemColourMeanings) {
        if (systemColour == m.name)
            return QString::fromUtf8(m.meaning);
    }
    return {};
}

QString reasonText(const UnusedItem& item)
{
    using R = UnusedItem::Reason;
    const QString detail = text(item.detail);
    switch (item.reason) {
    case R::UnknownName: return QStringLiteral("知らない色名 %1").arg(detail);
    case R::UndefinedVariable: return QStringLiteral("定義のない変数 %1").arg(detail);
    case R::VariableCycle: return QStringLiteral("変数が循環している（%1）").arg(detail);
    case R::VariableTooLong: return QStringLiteral("変数の参照が深すぎるか長すぎる");
    case R::Translucent: return QStringLiteral("透明度のある色（アルファ値が 1 未満）");
    case R::Transparent: return QStringLiteral("透明（transparent）");
    case R::SystemColour: {
        const bool deprecated = !item.sameAs.empty();
        QString meaning = meaningOf(deprecated ? item.sameAs : item.detail);
        if (deprecated)
            meaning += QStringLiteral("、%1 と同じで非推奨").arg(text(item.sameAs));
        return QStringLiteral("システム色 %1（%2）: 色は閲覧者の環境が決める").arg(detail, meaning);
    }
    case R::Keyword: return QStringLiteral("自分の色を持たないキーワード %1").arg(detail);
    case R::Unsupported: return QStringLiteral("読めない関数 %1").arg(detail);
    case R::Invalid: return QStringLiteral("色として読めない値");
    case R::EmptyValue: return QStringLiteral("空の値");
    case R::SelectorWithoutRole: return QStringLiteral("役割のないセレクタの規則");
    case R::AtRule: return QStringLiteral("@規則は使わない");
    case R::NestedRule: return QStringLiteral("入れ子の規則は使わない");
    }
    return {};
}

QString lineText(int line)
{
    return QStringLiteral("%1行目").arg(line);
}

// For example "3行目 a:visited { color }: 透明度のある色（アルファ値が 1 未満）".
QString unusedLine(const UnusedItem& item)
{
    return QStringLiteral("%1 %2: %3").arg(lineText(item.line), text(item.item), reasonText(item));
}

} // namespace

SchemeImportWindow::SchemeImportWindow(const QString& initialText, const Forms& forms, QWidget* parent)
    : QDialog(parent), forms_(forms)
{
    setObjectName(QStringLiteral("SchemeImport"));
    setWindowTitle(QStringLiteral("配色の取り込み"));
    setFont(fonts::pixelFont(fonts::gothic(), 12));

    auto* textLabel = new QLabel(QStringLiteral("BODY タグか CSS の規則"), this);
    textBox = new QPlainTextEdit(this);
    textBox->setObjectName(QStringLiteral("ImportText"));
    textBox->setAccessibleName(textLabel->text());
    textBox->setTabChangesFocus(true);
    textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    textLabel->setBuddy(textBox);

    auto* formLabel = new QLabel(QStringLiteral("取り込み先"), this);
    formOneButton = new QRadioButton(QStringLiteral("フォーム１"), this);
    formOneButton->setObjectName(QStringLiteral("ImportFormOne"));
    formTwoButton = new QRadioButton(QStringLiteral("フォーム２"), this);
    formTwoButton->setObjectName(QStringLiteral("ImportFormTwo"));
    auto* formGroup = new QButtonGroup(this);
    formGroup->addButton(formOneButton);
    formGroup->addButton(formTwoButton);
    (forms.edited == Form::Two ? formTwoButton : formOneButton)->setChecked(true);
    formTwoButton->setEnabled(forms.formTwoAvailable);

    table = readOnlyTable(this, QStringLiteral("ImportTable"), QStringLiteral("取り込む色"), kRoleCount, kColumns);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setStretchLastSection(true);
    for (Role role : kRoles) {
        const int row = static_cast<int>(index(role));
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column, new QTableWidgetItem);
        table->item(row, 0)->setText(forms.roleNames[index(role)]);
    }

    auto* unusedLabel = new QLabel(QStringLiteral("使わなかったもの"), this);
    unusedList = new QListWidget(this);
    unusedList->setObjectName(QStringLiteral("ImportUnused"));
    unusedList->setAccessibleName(unusedLabel->text());
    unusedLabel->setBuddy(unusedList);

    importButton = new QPushButton(QStringLiteral("取り込む"), this);
    importButton->setObjectName(QStringLiteral("ImportApply"));
    importButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    cancelButton->setObjectName(QStringLiteral("ImportCancel"));
    connect(importButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textLabel);
    layout->addWidget(textBox, 2);
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(formLabel);
    formRow->addWidget(formOneButton);
    formRow->addWidget(formTwoButton);
    formRow->addStretch(1);
    layout->addLayout(formRow);
    layout->addWidget(table);
    layout->addWidget(unusedLabel);
    layout->addWidget(unusedList, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(importButton);
    buttonRow->addWidget(cancelButton);
    layout->addLayout(buttonRow);
    setTabOrder(textBox, formOneButton);
    setTabOrder(formOneButton, formTwoButton);
    setTabOrder(formTwoButton, unusedList);
    setTabOrder(unusedList, importButton);
    setTabOrder(importButton, cancelButton);

    // Six rows in view without scrolling.
    table->resizeColumnsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
    resize(560, 600);

    textBox->setPlainText(initialText);
    reread();
    connect(textBox, &QPlainTextEdit::textChanged, this,
            [this] { handler_guard::handleEvent([this] { reread(); }); });
    connect(formGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            handler_guard::handleEvent([this] { showResult(); });
    });
    textBox->setFocus(Qt::OtherFocusReason);
}

Form SchemeImportWindow::targetForm() const
{
    return formTwoButton->isChecked() ? Form::Two : Form::One;
}

bool SchemeImportWindow::coveredBySharing(Role role) const
{
    return (role == Role::ActiveLink || role == Role::VisitedLink)
           && forms_.linkShared[static_cast<std::size_t>(targetForm())];
}

std::array<std::optional<Rgb>, kRoleCount> SchemeImportWindow::coloursToApply() const
{
    std::array<std::optional<Rgb>, kRoleCount> colours{};
    for (Role role : kRoles) {
        if (!coveredBySharing(role))
            colours[index(role)] = result_.roles[index(role)].colour;
    }
    return colours;
}

void SchemeImportWindow::reread()
{
    result_ = importScheme(cp932::utf8Of(textBox->toPlainText()));
    showResult();
}

void SchemeImportWindow::showResult()
{
    bool anything = false;
    for (Role role : kRoles) {
        const int row = static_cast<int>(index(role));
        const ImportedRole& imported = result_.roles[index(role)];
        QTableWidgetItem* colour = table->item(row, 1);
        QTableWidgetItem* source = table->item(row, 2);
        colour->setData(Qt::DecorationRole, QVariant());
        source->setText(imported.colour
                            ? QStringLiteral("%1 (%2)").arg(text(imported.source), lineText(imported.line))
                            : QString());
        if (!imported.colour) {
            colour->setText(QStringLiteral("（指定なし）"));
        } else if (coveredBySharing(role)) {
            colour->setText(QStringLiteral("リンク共有中"));
        } else {
            colour->setText(QString::fromStdString(hashText(*imported.colour)));
            colour->setData(Qt::DecorationRole,
                            QColor(imported.colour->r, imported.colour->g, imported.colour->b));
            anything = true;
        }
    }
    table->resizeColumnToContents(1);

    unusedList->clear();
    if (result_.refused)
        unusedList->addItem(QStringLiteral("テキストが 1 MiB を超えるため、読みませんでした。"));
    for (const UnusedItem& item : result_.unused)
        unusedList->addItem(unusedLine(item));
    if (result_.unusedLeftOut > 0)
        unusedList->addItem(QStringLiteral("ほか %1 件").arg(result_.unusedLeftOut));
    importButton->setEnabled(anything);
}
