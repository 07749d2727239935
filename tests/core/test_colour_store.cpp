// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/colour_store.h"
#include "support/role_names.h"

#include <QTest>

using namespace tintbox;

Q_DECLARE_METATYPE(tintbox::Form)

namespace {

ColourSet makeSet(const char* prefix)
{
    ColourSet set;
    for (Role role : kRoles)
        set[role] = std::string(prefix) + std::string(testsupport::roleName(role));
    return set;
}

} // namespace

class TestColourStore : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty();
    void setLinkSharing_data();
    void setLinkSharing();
    void isLinkShared_data();
    void isLinkShared();
    void switchingFormsKeepsLinkSharing_data();
    void switchingFormsKeepsLinkSharing();
    void saveEditedSet_data();
    void saveEditedSet();
};

void TestColourStore::startsEmpty()
{
    const ColourStore store;
    for (const std::string* text : {&store.workText, &store.inputText, &store.bgrText, &store.redHex,
                                    &store.blueHex, &store.greenHex, &store.settingsPath})
        QVERIFY(text->empty());
    for (Role role : kRoles) {
        QVERIFY(store.editedSet[role].empty());
        QVERIFY(store.formOneSet[role].empty());
        QVERIFY(store.formTwoSet[role].empty());
    }
    QCOMPARE(store.linkFlag, 0);
}

void TestColourStore::setLinkSharing_data()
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

void TestColourStore::setLinkSharing()
{
    QFETCH(int, before);
    QFETCH(bool, checked);
    QFETCH(Form, form);
    QFETCH(int, after);

    ColourStore store;
    store.linkFlag = before;
    store.setLinkSharing(checked, form);
    QCOMPARE(store.linkFlag, after);
    // The flag answers the form's query the way the check box now stands.
    QCOMPARE(store.isLinkShared(form), checked);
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
    store.linkFlag = flag;
    QCOMPARE(store.isLinkShared(Form::One), form1);
    QCOMPARE(store.isLinkShared(Form::Two), form2);
    QCOMPARE(store.linkFlag, flag);
}

void TestColourStore::switchingFormsKeepsLinkSharing_data()
{
    QTest::addColumn<int>("flag");
    for (int flag = 0; flag < 4; ++flag)
        QTest::addRow("%d", flag) << flag;
}

// A form switch sets the check box to the entered form's answer, and the
// check box's click handling feeds that answer back; the flag must survive.
void TestColourStore::switchingFormsKeepsLinkSharing()
{
    QFETCH(int, flag);
    for (Form form : {Form::One, Form::Two}) {
        ColourStore store;
        store.linkFlag = flag;
        store.setLinkSharing(store.isLinkShared(form), form);
        QCOMPARE(store.linkFlag, flag);
    }
}

void TestColourStore::saveEditedSet_data()
{
    QTest::addColumn<Form>("editing");
    QTest::newRow("form 1") << Form::One;
    QTest::newRow("form 2") << Form::Two;
}

void TestColourStore::saveEditedSet()
{
    QFETCH(Form, editing);

    ColourStore store;
    // Entries are stored unchecked, so odd texts must travel as they are.
    store.editedSet[Role::Background] = "123456";
    store.editedSet[Role::Title] = "";
    store.editedSet[Role::Link] = "abc";
    store.editedSet[Role::ActiveLink] = "\x82\xA0";
    store.editedSet[Role::VisitedLink] = "12345678";
    store.editedSet[Role::Text] = "00FFFF";
    store.formOneSet = makeSet("one-");
    store.formTwoSet = makeSet("two-");
    const ColourSet current = store.editedSet;
    const ColourSet untouched = editing == Form::One ? store.formTwoSet : store.formOneSet;

    store.saveEditedSet(editing);

    const ColourSet& saved = editing == Form::One ? store.formOneSet : store.formTwoSet;
    const ColourSet& other = editing == Form::One ? store.formTwoSet : store.formOneSet;
    for (Role role : kRoles) {
        QCOMPARE(QByteArray::fromStdString(saved[role]), QByteArray::fromStdString(current[role]));
        QCOMPARE(QByteArray::fromStdString(other[role]), QByteArray::fromStdString(untouched[role]));
        QCOMPARE(QByteArray::fromStdString(store.editedSet[role]), QByteArray::fromStdString(current[role]));
    }

    // A copy, not a share: later edits of editedSet stay out of the saved set.
    store.editedSet[Role::Background] = "FFFFFF";
    QCOMPARE(QByteArray::fromStdString(saved[Role::Background]), QByteArray("123456"));
}

QTEST_APPLESS_MAIN(TestColourStore)
#include "test_colour_store.moc"
