// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The main window on a screen of twice the pixel density: the layout
// doubled, nothing cut off or laid over its neighbour beyond what the
// layout's own numbers do, and captions that fit their controls.
//
// The scale factor is fixed when the application starts, so the doubled
// window is measured by this same executable run again as a child with
// QT_SCALE_FACTOR=2; it writes its measurements to a file that the parent
// compares with its own, taken at scale 1.
#include "support/form_controls.h"
#include "support/window_fixture.h"

#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionButton>

#include <optional>
#include <utility>
#include <vector>

using namespace testsupport;

namespace {

// Set in the child: where to write its measurements.
constexpr char kMeasureOutEnv[] = "TINTBOX_TEST_MEASURE_OUT";
// The test function that the child runs; it only measures.
constexpr char kChildFunction[] = "scaledWindowIsTheLayoutDoubled";

std::optional<QRect> layoutRectOf(const QString& name)
{
    if (name == QLatin1String("Form1"))
        return windowRect();
    for (const tintbox::layout::Place& p : tintbox::layout::places()) {
        if (name == layoutName(p.name))
            return qRect(p.rect);
    }
    return std::nullopt;
}

// One control as measured in a running window. Rectangles are in the
// window's device pixels; widths and heights of captions in logical pixels.
struct Measured {
    QString name;
    QString parent;
    QRect device;
    bool visible = false;
    bool sizesToText = false; // a label
    bool captioned = false;
    QString text;
    int textWidth = 0; // what the caption needs
    int textRoom = 0;  // what the control leaves for it
    int width = 0;     // the control's logical width
};

struct Snapshot {
    qreal scale = 0;
    QSize window; // logical
    QSize grab;   // device pixels
    qreal grabRatio = 0;
    int formTwoShownRows = -1; // device rows of Panel2 that show white
    std::vector<Measured> controls;

    const Measured* find(const QString& name) const
    {
        for (const Measured& m : controls) {
            if (m.name == name)
                return &m;
        }
        return nullptr;
    }
};

// The text and the room a captioned control gives it, as its style lays
// it out: labels use their whole contents, buttons their contents rect.
void measureCaption(QWidget* w, Measured& m)
{
    const auto buttonRoom = [w](QAbstractButton* b, QStyle::SubElement element) {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.iconSize = b->iconSize();
        return w->style()->subElementRect(element, &option, w).width();
    };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        m.captioned = true;
        m.sizesToText = true;
        m.text = label->text();
        m.textRoom = label->contentsRect().width() - 2 * label->margin();
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        m.captioned = true;
        m.text = check->text();
        m.textRoom = buttonRoom(check, QStyle::SE_CheckBoxContents);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        m.captioned = true;
        m.text = radio->text();
        m.textRoom = buttonRoom(radio, QStyle::SE_RadioButtonContents);
    } else if (auto* push = qobject_cast<QPushButton*>(w)) {
        m.captioned = true;
        m.text = push->text();
        m.textRoom = buttonRoom(push, QStyle::SE_PushButtonContents);
    }
    if (m.captioned)
        m.textWidth = QFontMetrics(w->font()).horizontalAdvance(m.text);
}

// How many device rows of Panel2, from its top down, show its white in
// the grabbed window, in a column of Panel2 that no sample text crosses.
int formTwoShownRows(MainWindow& form, const QImage& image, qreal scale)
{
    const QPoint topLeft = layoutControls(form).Panel2->mapTo(&form, QPoint(0, 0));
    const int x = qRound((topLeft.x() + 400) * scale);
    int rows = 0;
    for (int y = qRound(topLeft.y() * scale); y < image.height(); ++y, ++rows) {
        if (QColor(image.pixel(x, y)) != QColor(Qt::white))
            break;
    }
    return rows;
}

Snapshot measure(MainWindow& form)
{
    Snapshot s;
    s.scale = form.devicePixelRatioF();
    s.window = form.size();
    const QPixmap pixmap = form.grab();
    s.grab = pixmap.size();
    s.grabRatio = pixmap.devicePixelRatio();
    s.formTwoShownRows = formTwoShownRows(form, pixmap.toImage(), s.scale);

    std::vector<std::pair<QString, QWidget*>> controls;
    for (const tintbox::layout::Place& p : tintbox::layout::places())
        controls.emplace_back(layoutName(p.name), controlNamed(form, layoutName(p.name)));
    controls.emplace_back(QStringLiteral("RadioGroup1[0]"), layoutControls(form).RadioGroup1->item(0));
    controls.emplace_back(QStringLiteral("RadioGroup1[1]"), layoutControls(form).RadioGroup1->item(1));

    for (const auto& [name, w] : controls) {
        Measured m;
        m.name = name;
        if (!w) {
            m.parent = QStringLiteral("<missing>");
            s.controls.push_back(m);
            continue;
        }
        m.parent = w->parentWidget() == &form ? QStringLiteral("Form1") : w->parentWidget()->objectName();
        const QPointF origin = QPointF(w->mapTo(&form, QPoint(0, 0))) * s.scale;
        const QSizeF size = QSizeF(w->size()) * s.scale;
        m.device = QRectF(origin, size).toAlignedRect();
        m.visible = w->isVisible();
        m.width = w->width();
        measureCaption(w, m);
        s.controls.push_back(m);
    }
    // The two items of the form switch are named after their group.
    for (Measured& m : s.controls) {
        if (m.name.startsWith(QLatin1String("RadioGroup1[")))
            m.parent = QStringLiteral("RadioGroup1");
    }
    return s;
}

QJsonArray toJson(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QRect rectFromJson(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}

QByteArray toJson(const Snapshot& s)
{
    QJsonArray controls;
    for (const Measured& m : s.controls) {
        controls.append(QJsonObject{{"name", m.name},
                                    {"parent", m.parent},
                                    {"device", toJson(m.device)},
                                    {"visible", m.visible},
                                    {"sizesToText", m.sizesToText},
                                    {"captioned", m.captioned},
                                    {"text", m.text},
                                    {"textWidth", m.textWidth},
                                    {"textRoom", m.textRoom},
                                    {"width", m.width}});
    }
    const QJsonObject root{{"scale", s.scale},
                           {"window", QJsonArray{s.window.width(), s.window.height()}},
                           {"grab", QJsonArray{s.grab.width(), s.grab.height()}},
                           {"grabRatio", s.grabRatio},
                           {"formTwoShownRows", s.formTwoShownRows},
                           {"controls", controls}};
    return QJsonDocument(root).toJson();
}

Snapshot fromJson(const QByteArray& json)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    Snapshot s;
    s.scale = root["scale"].toDouble();
    s.window = QSize(root["window"].toArray().at(0).toInt(), root["window"].toArray().at(1).toInt());
    s.grab = QSize(root["grab"].toArray().at(0).toInt(), root["grab"].toArray().at(1).toInt());
    s.grabRatio = root["grabRatio"].toDouble();
    s.formTwoShownRows = root["formTwoShownRows"].toInt(-1);
    for (const QJsonValue& v : root["controls"].toArray()) {
        const QJsonObject o = v.toObject();
        Measured m;
        m.name = o["name"].toString();
        m.parent = o["parent"].toString();
        m.device = rectFromJson(o["device"]);
        m.visible = o["visible"].toBool();
        m.sizesToText = o["sizesToText"].toBool();
        m.captioned = o["captioned"].toBool();
        m.text = o["text"].toString();
        m.textWidth = o["textWidth"].toInt();
        m.textRoom = o["textRoom"].toInt();
        m.width = o["width"].toInt();
        s.controls.push_back(m);
    }
    return s;
}

QRect scaled(const QRect& r, qreal scale)
{
    return QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toAlignedRect();
}

// How far a child's layout rectangle reaches beyond its parent's client
// area on each side: what the layout itself leaves for the parent to clip.
QMargins layoutOverhang(const QString& child, const QString& parent)
{
    const auto c = layoutRectOf(child);
    const auto p = layoutRectOf(parent);
    if (!c || !p)
        return {};
    const QRect area(QPoint(0, 0), p->size());
    return QMargins(std::max(0, area.left() - c->left()), std::max(0, area.top() - c->top()),
                    std::max(0, c->right() - area.right()), std::max(0, c->bottom() - area.bottom()));
}

// The smaller side of the area two rectangles share: 0 when they only
// touch or lie apart.
int overlapDepth(const QRect& a, const QRect& b)
{
    const QRect shared = a.intersected(b);
    return shared.isEmpty() ? 0 : std::min(shared.width(), shared.height());
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void scaledWindowIsTheLayoutDoubled();
    void grabCoversTheWindowAtItsScale_data();
    void grabCoversTheWindowAtItsScale();
    void controlsLieInsideTheirParents_data();
    void controlsLieInsideTheirParents();
    void siblingsDoNotOverlap_data();
    void siblingsDoNotOverlap();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();

private:
    bool isChild() const { return qEnvironmentVariableIsSet(kMeasureOutEnv); }
    // The measurements at scale 1 (this process) or 2 (the child).
    const Snapshot* at(int scale);
    void addScaleRows();

    std::unique_ptr<WindowFixture> fixture_;
    Snapshot here_;
    std::optional<Snapshot> doubled_;
    QString childError_;
};

void TestHighDpi::initTestCase()
{
    fixture_ = std::make_unique<WindowFixture>();
    here_ = measure(fixture_->start());
    if (isChild())
        return;
    QCOMPARE(here_.scale, 1.0);
}

void TestHighDpi::cleanupTestCase()
{
    fixture_.reset();
}

const Snapshot* TestHighDpi::at(int scale)
{
    if (scale == 1)
        return &here_;
    if (doubled_ || !childError_.isEmpty())
        return doubled_ ? &*doubled_ : nullptr;

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("measured.json"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    env.insert(QString::fromLatin1(kMeasureOutEnv), out);
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFunction)});
    const bool finished = child.waitForFinished(120000);
    QFile file(out);
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0
        || !file.open(QIODevice::ReadOnly)) {
        childError_ = QStringLiteral("the child at scale %1 did not measure (exit code %2):\n%3\n%4")
                          .arg(scale)
                          .arg(child.exitCode())
                          .arg(QString::fromLocal8Bit(child.readAllStandardOutput()),
                               QString::fromLocal8Bit(child.readAllStandardError()));
        return nullptr;
    }
    doubled_ = fromJson(file.readAll());
    return &*doubled_;
}

void TestHighDpi::addScaleRows()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestHighDpi::scaledWindowIsTheLayoutDoubled()
{
    if (isChild()) {
        // The child's whole work: hand its measurements to the parent.
        QFile file(qEnvironmentVariable(kMeasureOutEnv));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(toJson(here_)) > 0);
        return;
    }
    const Snapshot* doubled = at(2);
    QVERIFY2(doubled, qPrintable(childError_));
    QCOMPARE(doubled->scale, 2.0);
    QCOMPARE(doubled->window, here_.window);

    QStringList faults;
    for (const Measured& one : here_.controls) {
        const Measured* two = doubled->find(one.name);
        if (!two) {
            faults << one.name + QStringLiteral(": not measured at scale 2");
            continue;
        }
        const QRect expected = scaled(one.device, 2);
        if (two->device != expected)
            faults << one.name + QStringLiteral(": ") + describe(two->device) + QStringLiteral(" at scale 2, ")
                          + describe(expected) + QStringLiteral(" expected");
        if (two->visible != one.visible)
            faults << one.name + QStringLiteral(": shown at one scale only");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestHighDpi::grabCoversTheWindowAtItsScale_data()
{
    addScaleRows();
}

void TestHighDpi::grabCoversTheWindowAtItsScale()
{
    QFETCH(int, scale);
    const Snapshot* s = at(scale);
    QVERIFY2(s, qPrintable(childError_));
    QCOMPARE(s->grabRatio, qreal(scale));
    QCOMPARE(s->grab, here_.window * scale);
    // Panel2 hangs 8 pixels below the page that holds it; the page cuts
    // them off in the picture too, in whole device pixels.
    const auto page = layoutRectOf(QStringLiteral("Panel1"));
    const auto frame = layoutRectOf(QStringLiteral("Panel2"));
    QVERIFY(page && frame);
    QCOMPARE(s->formTwoShownRows, (page->height() - frame->top()) * scale);
}

void TestHighDpi::controlsLieInsideTheirParents_data()
{
    addScaleRows();
}

void TestHighDpi::controlsLieInsideTheirParents()
{
    QFETCH(int, scale);
    const Snapshot* s = at(scale);
    QVERIFY2(s, qPrintable(childError_));

    const QRect window(QPoint(0, 0), s->grab);
    QStringList faults;
    for (const Measured& m : s->controls) {
        if (!m.visible)
            continue;
        const Measured* parent = s->find(m.parent);
        if (!parent && m.parent != QLatin1String("Form1")) {
            faults << m.name + QStringLiteral(": its parent ") + m.parent
                          + QStringLiteral(" is not a known control");
            continue;
        }
        // What the layout itself puts outside the parent may fall outside.
        const QRect area = (parent ? parent->device : window) + layoutOverhang(m.name, m.parent) * scale;
        if (!area.contains(m.device))
            faults << m.name + QStringLiteral(" (") + describe(m.device) + QStringLiteral(") reaches outside ")
                          + m.parent + QStringLiteral(" (") + describe(area) + ')';
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestHighDpi::siblingsDoNotOverlap_data()
{
    addScaleRows();
}

void TestHighDpi::siblingsDoNotOverlap()
{
    QFETCH(int, scale);
    const Snapshot* s = at(scale);
    QVERIFY2(s, qPrintable(childError_));

    QStringList faults;
    for (std::size_t i = 0; i < s->controls.size(); ++i) {
        const Measured& a = s->controls[i];
        for (std::size_t j = i + 1; j < s->controls.size(); ++j) {
            const Measured& b = s->controls[j];
            if (a.parent != b.parent || !a.visible || !b.visible)
                continue;
            // Touching or a shared edge pixel is fine, and so is what the
            // layout's own numbers overlap.
            const auto la = layoutRectOf(a.name);
            const auto lb = layoutRectOf(b.name);
            const int allowed = std::max(1, la && lb ? overlapDepth(*la, *lb) : 0) * scale;
            const int depth = overlapDepth(a.device, b.device);
            if (depth > allowed)
                faults << a.name + QStringLiteral(" (") + describe(a.device) + QStringLiteral(") and ") + b.name
                              + QStringLiteral(" (") + describe(b.device) + QStringLiteral(") overlap by ")
                              + QString::number(depth) + QStringLiteral(" px");
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestHighDpi::captionsFitTheirControls_data()
{
    addScaleRows();
}

void TestHighDpi::captionsFitTheirControls()
{
    QFETCH(int, scale);
    const Snapshot* s = at(scale);
    QVERIFY2(s, qPrintable(childError_));

    QStringList faults;
    QStringList findings;
    for (const Measured& m : s->controls) {
        if (!m.captioned || m.textWidth <= m.textRoom)
            continue;
        const QString what = QStringLiteral("%1 \"%2\" needs %3 px for its caption and has %4 (%5 px short)")
                                 .arg(m.name, m.text)
                                 .arg(m.textWidth)
                                 .arg(m.textRoom)
                                 .arg(m.textWidth - m.textRoom);
        const auto layout = layoutRectOf(m.name);
        // A label sizes itself to its text, so a cut label is the
        // program's; a control held at the layout's width is cut by the
        // layout's own numbers, which is reported, not failed.
        if (!m.sizesToText && layout && m.width == layout->width())
            findings << what;
        else
            faults << what;
    }
    for (const QString& finding : findings)
        qWarning("caption cut by the layout's fixed width: %s", qUtf8Printable(finding));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestHighDpi)
#include "test_high_dpi.moc"
