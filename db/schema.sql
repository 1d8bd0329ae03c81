-- SPDX-License-Identifier: MIT
-- The plant database shared by the acquisition and control server and the operator
-- station. The station never creates or alters these tables; the simulator and the
-- test scripts create them from this file.
CREATE DATABASE IF NOT EXISTS zelmar CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
USE zelmar;

-- Process values, one row a minute.
CREATE TABLE IF NOT EXISTS pu_data (
  RecMoment DATETIME NOT NULL,
  PLS       DOUBLE,
  PLSZ      DOUBLE,
  URNS      DOUBLE,
  URNSZ     DOUBLE,
  URKS      DOUBLE,
  VODA1     DOUBLE,
  VODA2     DOUBLE,
  DSUS      DOUBLE,
  RAB       SMALLINT,
  RN        SMALLINT,
  _PLSZ     DOUBLE,
  _URNSZ    DOUBLE,
  TNK1      DOUBLE,
  G_1T1     DOUBLE,
  BKK1      SMALLINT,
  -- Periods are read by RecMoment; the summary's counts and sums over RAB, RN and G_1T1
  -- are answered from the index alone, without a lookup of every row.
  KEY pu_data_RecMoment (RecMoment, RAB, RN, G_1T1)
) ENGINE=InnoDB;

-- The control server's heartbeat: one row whose RecMoment it refreshes.
CREATE TABLE IF NOT EXISTS last_state (
  Id        INT NOT NULL PRIMARY KEY DEFAULT 1,
  RecMoment DATETIME
) ENGINE=InnoDB;

-- Set-point requests of the operator; the control server marks a row Handled
-- once it has taken it over.
CREATE TABLE IF NOT EXISTS control_vector (
  Id        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RecMoment DATETIME,
  UserName  VARCHAR(141),
  _PLSZ     DOUBLE DEFAULT NULL,
  _URNSZ    DOUBLE DEFAULT NULL,
  Handled   TINYINT NOT NULL DEFAULT 0
) ENGINE=InnoDB;

-- Event log of the control server.
CREATE TABLE IF NOT EXISTS control_log (
  RecMoment   DATETIME NOT NULL,
  NPP         INT NOT NULL DEFAULT 0,
  MessageText VARCHAR(255),
  KEY control_log_RecMoment (RecMoment)
) ENGINE=InnoDB;

-- Named constants of the control system, edited from the station.
CREATE TABLE IF NOT EXISTS setup (
  ConstName CHAR(30) NOT NULL PRIMARY KEY,
  ConstVal  DOUBLE,
  Comment   CHAR(251)
) ENGINE=InnoDB;
