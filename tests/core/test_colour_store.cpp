// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/colour_store.h"

#include <QTest>

using namespace tintbox;

Q_DECLARE_METATYPE(tintbox::Form)

namespace {

ColourSet makeSet(const char* prefix)
{
    ColourSet set;
    for (Role role : kRoles)
        set[role] = std::string(prefix) + std::string(roleName(role));
    return set;
}

} // namespace

class TestColourStore : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty();
    void updateLinkFlag_data();
    void updateLinkFlag();
    void isLinkShared_data();
    void isLinkShared();
    void switchingFormsKeepsLinkFlag_data();
    void switchingFormsKeepsLinkFlag();
    void saveCurSet_data();
    void saveCurSet();
};

void TestColourStore::startsEmpty()
{
    const ColourStore store;
    for (const std::string* text : {&store.WorkClr, &store.InputClr, &store.BgrClr, &store.RedHex, &store.BlueHex,
                                    &store.GreenHex, &store.IniPath})
        QVERIFY(text->empty());
    for (Role role : kRoles) {
        QVERIFY(store.CurSet[role].empty());
        QVERIFY(store.Form1Set[role].empty());
        QVERIFY(store.Form2Set[role].empty());
    }
    QCOMPARE(store.LinkFlag, 0);
}

void TestColourStore::updateLinkFlag_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<Form>("form");
    QTest::addColumn<int>("after");

    // Rows: flag before; columns: checked form 1, checked form 2,
    // unchecked form 1, unchecked form 2.
    const int table[4][4] = {
        {1, 2, 0, 0},
        {1, 3, 0, 1},
        {3, 2, 2, 0},
        {3, 3, 2, 1},
    };
    for (int before = 0; before < 4; ++before) {
        int column = 0;
        for (bool checked : {true, false}) {
            for (Form form : {Form::One, Form::Two}) {
                QTest::addRow("%d %s form %d", before, checked ? "checked" : "unchecked",
                              form == Form::One ? 1 : 2)
                    << before << checked << form << table[before][column++];
            }
        }
    }
}

void TestColourStore::updateLinkFlag()
{
    QFETCH(int, before);
    QFETCH(bool, checked);
    QFETCH(Form, form);
    QFETCH(int, after);

    ColourStore store;
    store.LinkFlag = before;
    store.UpdateLinkFlag(checked, form);
    QCOMPARE(store.LinkFlag, after);
    // The flag answers the form's query the way the check box now stands.
    QCOMPARE(store.IsLinkShared(form), checked);
}

void TestColourStore::isLinkShared_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("form1");
    QTest::addColumn<bool>("form2");

    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("1") << 1 << true << false;
    QTest::newRow("2") << 2 << false << true;
    QTest::newRow("3") << 3 << true << true;
}

void TestColourStore::isLinkShared()
{
    QFETCH(int, flag);
    QFETCH(bool, form1);
    QFETCH(bool, form2);

    ColourStore store;
    store.LinkFlag = flag;
    QCOMPARE(store.IsLinkShared(Form::One), form1);
    QCOMPARE(store.IsLinkShared(Form::Two), form2);
    QCOMPARE(store.LinkFlag, flag);
}

void TestColourStore::switchingFormsKeepsLinkFlag_data()
{
    QTest::addColumn<int>("flag");
    for (int flag = 0; flag < 4; ++flag)
        QTest::addRow("%d", flag) << flag;
}

// A form switch sets the check box to the entered form's answer, and the
// check box's click handling feeds that answer back; the flag must survive.
void TestColourStore::switchingFormsKeepsLinkFlag()
{
    QFETCH(int, flag);
    for (Form form : {Form::One, Form::Two}) {
        ColourStore store;
        store.LinkFlag = flag;
        store.UpdateLinkFlag(store.IsLinkShared(form), form);
        QCOMPARE(store.LinkFlag, flag);
    }
}

void TestColourStore::saveCurSet_data()
{
    QTest::addColumn<Form>("editing");
    QTest::newRow("form 1") << Form::One;
    QTest::newRow("form 2") << Form::Two;
}

void TestColourStore::saveCurSet()
{
    QFETCH(Form, editing);

    ColourStore store;
    // Entries are stored unchecked, so odd texts must travel as they are.
    store.CurSet[Role::Bck] = "123456";
    store.CurSet[Role::Title] = "";
    store.CurSet[Role::Link] = "abc";
    store.CurSet[Role::Alink] = "\x82\xA0";
    store.CurSet[Role::Vlink] = "12345678";
    store.CurSet[Role::Doc] = "00FFFF";
    store.Form1Set = makeSet("one-");
    store.Form2Set = makeSet("two-");
    const ColourSet current = store.CurSet;
    const ColourSet untouched = editing == Form::One ? store.Form2Set : store.Form1Set;

    store.SaveCurSet(editing);

    const ColourSet& saved = editing == Form::One ? store.Form1Set : store.Form2Set;
    const ColourSet& other = editing == Form::One ? store.Form2Set : store.Form1Set;
    for (Role role : kRoles) {
        QCOMPARE(QByteArray::fromStdString(saved[role]), QByteArray::fromStdString(current[role]));
        QCOMPARE(QByteArray::fromStdString(other[role]), QByteArray::fromStdString(untouched[role]));
        QCOMPARE(QByteArray::fromStdString(store.CurSet[role]), QByteArray::fromStdString(current[role]));
    }

    // A copy, not a share: later edits of CurSet stay out of the saved set.
    store.CurSet[Role::Bck] = "FFFFFF";
    QCOMPARE(QByteArray::fromStdString(saved[Role::Bck]), QByteArray("123456"));
}

QTEST_APPLESS_MAIN(TestColourStore)
#include "test_colour_store.moc"
