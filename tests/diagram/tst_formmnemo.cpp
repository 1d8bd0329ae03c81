// SPDX-License-Identifier: MIT
#include "diagram/formmnemo.h"
#include "elements/anitrans.h"
#include "elements/columnmixer.h"
#include "elements/ebm.h"
#include "elements/flake.h"
#include "elements/gflake.h"
#include "elements/outfield.h"
#include "elements/watermeo.h"
#include "plantdata/dbsession.h"
#include "plantdata/livestate.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class tst_FormMnemo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rendersRunningPlant();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_FormMnemo::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void tst_FormMnemo::rendersRunningPlant()
{
    DbSession session(QStringLiteral("tst_FormMnemo"));
    LiveState live(session);
    TFormMnemo form(live);
    form.Element<TOutField>("OutField_PLS")->SetOutValue(1452);
    form.Element<TOutField>("OutField_PLSZ")->SetOutValue(1450);
    form.Element<TOutField>("OutField_TNK")->SetOutValue(287);
    form.Element<TOutField>("OutField_KS_level")->SetOutValue(64);
    form.Element<TFlake>("Flake_KS")->SetWaterLevel(64);
    form.Element<TOutField>("OutField_NS_level")->SetOutValue(47);
    form.Element<TFlake>("Flake_NS")->SetWaterLevel(47);
    form.Element<TOutField>("OutField_NSZ_level")->SetOutValue(50);
    form.Element<TOutField>("OutField_VODA1")->SetOutValue(23);
    form.Element<TWaterMEO>("WaterMEO_VODA1")->SetPosition(77);
    form.Element<TOutField>("OutField_VODA2")->SetOutValue(35);
    form.Element<TWaterMEO>("WaterMEO_VODA2")->SetPosition(65);
    form.Element<TOutField>("OutField_DSUS")->SetOutValue(30);
    form.Element<TOutField>("OutField_DSUS_FLIP")->SetOutValue(70);
    form.Element<TWaterMEO>("WaterMEO_DSUS")->SetPosition(70);
    form.Element<TColumnMixer>("ColumnMixer1")->SetWaterLevel(80);
    form.Element<TGFlake>("GFlake_REG")->SetWaterLevel(70);
    form.Element<TAniTrans>("AniTrans1")->SetRk(12);
    const QImage image = form.grab().toImage();
    QVERIFY(image.save(QDir(QStringLiteral(HM_BINARY_DIR)).filePath(QStringLiteral("mnemo-layout.png"))));
}

QTEST_MAIN(tst_FormMnemo)
#include "tst_formmnemo.moc"
