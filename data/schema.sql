-- The Tavorin database: the account table and the answer table.
-- Built into the template database (Tavorin.mdb) at build time; the installer
-- copies that template into the install root.
--
-- TeacherCorner: one row per login, its columns addressed by position 0..52.
-- Row 1 is the administrator account and holds the system-wide settings.
-- Yes/no columns hold 0 or 1 and read back as Boolean; text columns compare
-- without letter case (passwords excepted: they are compared exactly).

CREATE TABLE TeacherCorner (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,  -- 0
  First_Name TEXT COLLATE NOCASE,  -- 1
  Last_Name TEXT COLLATE NOCASE,  -- 2
  System_Login TEXT COLLATE NOCASE UNIQUE,  -- 3
  Password TEXT,  -- 4
  Confirm_Password TEXT,  -- 5
  Test_Number TEXT COLLATE NOCASE,  -- 6
  Correct INTEGER DEFAULT 0,  -- 7
  Wrong INTEGER DEFAULT 0,  -- 8
  Grade TEXT COLLATE NOCASE,  -- 9
  Column_10 INTEGER DEFAULT 0,  -- 10
  Column_11 INTEGER DEFAULT 0,  -- 11
  Hide_Password_Notice BOOLEAN NOT NULL DEFAULT 0,  -- 12
  Disable_Next_Button BOOLEAN NOT NULL DEFAULT 0,  -- 13
  Level4_Fractions BOOLEAN NOT NULL DEFAULT 0,  -- 14
  Level4_Decimals BOOLEAN NOT NULL DEFAULT 0,  -- 15
  Level4_Both BOOLEAN NOT NULL DEFAULT 0,  -- 16
  Level3_Fractions BOOLEAN NOT NULL DEFAULT 0,  -- 17
  Level3_Decimals BOOLEAN NOT NULL DEFAULT 0,  -- 18
  Level3_Both BOOLEAN NOT NULL DEFAULT 0,  -- 19
  Level2_Fractions BOOLEAN NOT NULL DEFAULT 0,  -- 20
  Level2_Decimals BOOLEAN NOT NULL DEFAULT 0,  -- 21
  Level2_Both BOOLEAN NOT NULL DEFAULT 0,  -- 22
  Level1_Fractions BOOLEAN NOT NULL DEFAULT 0,  -- 23
  Level1_Decimals BOOLEAN NOT NULL DEFAULT 0,  -- 24
  Level1_Both BOOLEAN NOT NULL DEFAULT 0,  -- 25
  Test_Settings_For_All BOOLEAN NOT NULL DEFAULT 0,  -- 26
  Column_27,  -- 27
  Percentage TEXT COLLATE NOCASE,  -- 28
  Column_29,  -- 29
  Column_30,  -- 30
  Column_31,  -- 31
  Column_32,  -- 32
  Column_33,  -- 33
  Column_34,  -- 34
  Column_35,  -- 35
  Column_36,  -- 36
  Column_37,  -- 37
  Column_38,  -- 38
  Column_39,  -- 39
  Column_40,  -- 40
  Column_41,  -- 41
  Column_42,  -- 42
  Grade_A_High INTEGER,  -- 43
  Grade_A_Low INTEGER,  -- 44
  Grade_B_High INTEGER,  -- 45
  Grade_B_Low INTEGER,  -- 46
  Grade_C_High INTEGER,  -- 47
  Grade_C_Low INTEGER,  -- 48
  Grade_D_High INTEGER,  -- 49
  Grade_D_Low INTEGER,  -- 50
  Grade_F_High INTEGER,  -- 51
  Grade_F_Low INTEGER  -- 52
);

-- StudentData: one row per answer check; TDate is an ISO date ('YYYY-MM-DD').
CREATE TABLE StudentData (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  First_Name TEXT COLLATE NOCASE,
  Last_Name TEXT COLLATE NOCASE,
  System_Login TEXT COLLATE NOCASE,
  Correct_Measurement TEXT COLLATE NOCASE,
  Wrong_Measurement TEXT COLLATE NOCASE,
  Ruler TEXT COLLATE NOCASE,
  Test_Number TEXT COLLATE NOCASE,
  TDate DATE
);

-- The student report reads one login over a range of dates, by date, ruler and
-- then in the order the answers were given, and counts its right and wrong
-- answers: this index holds every column it reads, so neither needs the table.
CREATE INDEX StudentData_Report ON StudentData
  (System_Login, TDate, Ruler, ID, Test_Number, Correct_Measurement, Wrong_Measurement);

-- The administrator: no names (the answer check then stores "administrator"
-- and ""), the default administrator password, a 15-minute test time limit,
-- no grade scale yet (the program writes the default scale on its first start).
INSERT INTO TeacherCorner (ID, First_Name, Last_Name, System_Login, Password, Confirm_Password,
                           Test_Number, Correct, Wrong)
  VALUES (1, NULL, NULL, 'administrator', 'tarsk', 'tarsk', '15', 0, 0);
