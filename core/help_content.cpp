#include "core/help_content.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <array>
#include <stdexcept>

namespace {

const std::array<HelpTopic, kHelpTopicCount>& topics() {
  static const std::array<HelpTopic, kHelpTopicCount> t = {{
      {QStringLiteral("How to add student(s) to the system"),
       {QStringLiteral("On any ruler window choose File > Add Student Wizard (Ctrl+W) and enter the "
                       "administrator password."),
        QStringLiteral("Press Next on the welcome page."),
        QStringLiteral("Type the student's first and last name. A login name is suggested; change it if you "
                       "like, then press Next."),
        QStringLiteral("Choose whether the Next button is disabled while the student takes a test, then press "
                       "Next."),
        QStringLiteral("Confirm or change the administrator password and press Finish to save the account."),
        QStringLiteral("Repeat the wizard for each student, or add accounts in the Teacher Corner with \"Add\".")},
       QStringLiteral("Login names must be unique and are stored in lower case. A new student's password is the "
                      "default student password.")},
      {QStringLiteral("How to Print Student Reports"),
       {QStringLiteral("Log the student in with File > Student Login (Ctrl+S), or pick the student in the "
                       "Teacher Corner."),
        QStringLiteral("Choose File > Print Student Report (Ctrl+P), or press \"Report\" in the Teacher Corner."),
        QStringLiteral("Choose the ruler and, for a test, the test number in the report window."),
        QStringLiteral("Preview the report, then print it from the preview.")},
       QStringLiteral("While the administrator is logged in, printing asks for the administrator password once.")},
      {QStringLiteral("How to Setup a Network Environment"),
       {QStringLiteral("Copy the Tavorin database to a shared folder that every computer can reach."),
        QStringLiteral("On each computer open the Teacher Corner and press \"Admin\" to open the network "
                       "database window."),
        QStringLiteral("Press \"Browse\" and choose the shared database file."),
        QStringLiteral("Answer Yes to restart: Tavorin stores the new location and closes."),
        QStringLiteral("Start Tavorin again; it now works on the shared database.")},
       QStringLiteral("If the shared file cannot be reached, Tavorin says so and uses the database on this "
                      "computer.")},
      {QStringLiteral("How to Delete or Reset Student Data"),
       {QStringLiteral("Open the Teacher Corner from the Teacher Corner menu and give the administrator "
                       "password."),
        QStringLiteral("Show the student's record with the arrow buttons or \"Find\"."),
        QStringLiteral("Press \"Delete\" to open the delete window."),
        QStringLiteral("\"Delete Selected Student\" removes that student's account and answers; \"Delete Student "
                       "Body\" removes every student."),
        QStringLiteral("\"Reset Selected Student\" and \"Reset Student Body\" clear the answers and keep the "
                       "accounts. Press \"Ok\" to carry out the choice.")},
       QStringLiteral("Deleted answers cannot be brought back: print the reports you need first. After a reset "
                      "Tavorin closes; start it again.")},
      {QStringLiteral("How to Access Each Ruler and Level of Difficulty"),
       {QStringLiteral("Open the View menu of any ruler window."),
        QStringLiteral("English Ruler: levels 1 to 4 (F1 to F4), the 32nd inch (F5) and the 64th inch (F6) rules."),
        QStringLiteral("Metric Ruler: levels 1 to 3 (F7 to F9). Architect Scale: ten scales (Ctrl+A to Ctrl+J)."),
        QStringLiteral("Micrometer: F11."),
        QStringLiteral("\"View Metric Ruler\" and \"View English Ruler\" switch between the two ruler families.")},
       QStringLiteral("Level 1 uses halves; each level adds finer marks up to sixteenths on level 4.")},
      {QStringLiteral("How to Search for Student Accounts"),
       {QStringLiteral("Open the Teacher Corner and give the administrator password."),
        QStringLiteral("Press \"Find\" and type the student's login name."),
        QStringLiteral("The matching record becomes the current record."),
        QStringLiteral("\"Student Body\" lists every account with its answers and grade.")},
       QStringLiteral("Login names are found without regard to capital letters.")},
      {QStringLiteral("How to Update Tavorin"),
       {QStringLiteral("Choose Help > About Tavorin on any ruler window."),
        QStringLiteral("Press \"Auto Update\"."),
        QStringLiteral("Enter the administrator password."),
        QStringLiteral("The update program starts and Tavorin closes so it can be updated."),
        QStringLiteral("Start Tavorin again when the update has finished.")},
       QStringLiteral("If the update program is not installed, Tavorin says so and keeps running.")},
      {QStringLiteral("How to Login a Student"),
       {QStringLiteral("On any ruler window choose File > Student Login (Ctrl+S)."),
        QStringLiteral("Type the student's login name and press OK."),
        QStringLiteral("The login name appears at the top of the ruler window."),
        QStringLiteral("Every answer the student checks is now recorded for that student.")},
       QStringLiteral("Log in as administrator again to hand the computer back to the teacher.")},
      {QStringLiteral("How to Test With a Ruler"),
       {QStringLiteral("Open the ruler and level you want from the View menu."),
        QStringLiteral("Press \"Test\" and choose random questions or a numbered test."),
        QStringLiteral("Move the red marker to the measurement shown with the \"<\" and \">\" buttons (\"<<\" and "
                       "\">>\" jump a whole inch)."),
        QStringLiteral("Press \"Check Measurement\". A wrong answer gets one more try."),
        QStringLiteral("Press \"End\" to stop; the tallies show correct and wrong answers.")},
       QStringLiteral("A numbered test has a time limit that the teacher sets in the Teacher Corner.")},
  }};
  return t;
}

// Colours of the picture.
const QColor kHeading(0x1F, 0x3A, 0x68);
const QColor kHeadingText(Qt::white);
const QColor kBody(0x20, 0x20, 0x20);
const QColor kNumber(0x1F, 0x3A, 0x68);
const QColor kTipBack(0xFF, 0xF4, 0xC2);
const QColor kTipBorder(0xC8, 0xA4, 0x2A);

// The line above the topic's title, and the tip as the picture writes them.
QString pageLine(int page) { return QStringLiteral("Tavorin Help  -  page %1 of %2").arg(page).arg(kHelpTopicCount); }
QString tipText(const HelpTopic& topic) { return QStringLiteral("Tip: ") + topic.tip; }

QFont pictureFont(int pixelSize, bool bold) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

}  // namespace

const HelpTopic& helpTopic(int page) {
  if (page < 1 || page > kHelpTopicCount) throw std::out_of_range("help page out of range");
  return topics()[static_cast<size_t>(page - 1)];
}

QString helpPictureText(int page) {
  const HelpTopic& topic = helpTopic(page);
  QStringList lines = {pageLine(page).simplified(), topic.title};
  for (int i = 0; i < topic.steps.size(); ++i) lines << QStringLiteral("%1. %2").arg(i + 1).arg(topic.steps[i]);
  lines << tipText(topic);
  return lines.join(QLatin1Char('\n'));
}

int paintHelpPicture(QPainter& p, const QRect& area, int page) {
  const HelpTopic& topic = helpTopic(page);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(area, Qt::white);

  const int margin = 16;
  // Heading band: page number and topic.
  const QFont small = pictureFont(12, false);
  const QFont heading = pictureFont(19, true);
  const int bandHeight = QFontMetrics(small).height() + QFontMetrics(heading).height() + 16;
  const QRect band(area.left(), area.top(), area.width(), bandHeight);
  p.fillRect(band, kHeading);
  p.setPen(kHeadingText);
  p.setFont(small);
  p.drawText(band.adjusted(margin, 6, -margin, 0), Qt::AlignLeft | Qt::AlignTop, pageLine(page));
  p.setFont(heading);
  p.drawText(band.adjusted(margin, 0, -margin, -6), Qt::AlignLeft | Qt::AlignBottom, topic.title);

  // Numbered steps.
  const QFont body = pictureFont(15, false);
  const QFont number = pictureFont(15, true);
  const int numberWidth = 30;
  int y = band.bottom() + 14;
  const int textLeft = area.left() + margin + numberWidth;
  const int textWidth = area.right() - margin - textLeft;
  for (int i = 0; i < topic.steps.size(); ++i) {
    const QRect need = QFontMetrics(body).boundingRect(QRect(textLeft, y, textWidth, 10000),
                                                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                                       topic.steps[i]);
    // The number in a small circle beside the step.
    const int d = QFontMetrics(number).height();
    const QRect circle(area.left() + margin, y, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(kNumber);
    p.drawEllipse(circle);
    p.setPen(Qt::white);
    p.setFont(pictureFont(12, true));
    p.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
    p.setPen(kBody);
    p.setFont(body);
    p.drawText(QRect(textLeft, y, textWidth, need.height()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               topic.steps[i]);
    y += std::max(need.height(), d) + 10;
  }

  // The tip, in a box below the steps.
  const QFont tipFont = pictureFont(13, false);
  const QString tip = tipText(topic);
  const QRect tipNeed = QFontMetrics(tipFont).boundingRect(
      QRect(0, 0, area.width() - 2 * margin - 20, 10000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, tip);
  const QRect tipBox(area.left() + margin, y + 4, area.width() - 2 * margin, tipNeed.height() + 16);
  p.setPen(QPen(kTipBorder, 1.5));
  p.setBrush(kTipBack);
  p.drawRoundedRect(tipBox, 6, 6);
  p.setPen(kBody);
  p.setFont(tipFont);
  p.drawText(tipBox.adjusted(10, 8, -10, -8), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, tip);
  p.restore();
  return tipBox.bottom();
}
