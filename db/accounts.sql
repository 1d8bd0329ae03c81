-- SPDX-License-Identifier: MIT
-- The two database accounts of the plant, each with the rights its program needs and no
-- more; run by an administrator after schema.sql, with the two passwords set first:
--   SET @operator_password = '...';
--   SET @control_password = '...';
--   SOURCE db/accounts.sql;
-- An account that exists keeps its password (ALTER USER changes it); running the file
-- again only adds rights it lacks. Connections come over TCP, from any host ('%'); a site
-- may narrow that to its own hosts by editing the host part of the names below.
-- Passwords must be given, and not empty: without them the file stops before it
-- creates anything.
DELIMITER //
IF COALESCE(@operator_password, '') = '' OR COALESCE(@control_password, '') = '' THEN
  SIGNAL SQLSTATE '45000'
    SET MESSAGE_TEXT = 'set @operator_password and @control_password (not empty) before running accounts.sql';
END IF //
DELIMITER ;

-- hm_operator: the operator station. It reads the process rows, the heartbeat, the event
-- log and the constants; it inserts set-point requests, filling only the columns of its
-- request (the control server marks the request Handled); it edits the constants. It
-- reads control_vector as well, so that it can see whether the control server has taken
-- a request over (Handled).
SET @statement = CONCAT('CREATE USER IF NOT EXISTS ''hm_operator''@''%'' IDENTIFIED BY ',
                        QUOTE(@operator_password));
PREPARE create_account FROM @statement;
EXECUTE create_account;
GRANT SELECT ON zelmar.pu_data TO 'hm_operator'@'%';
GRANT SELECT ON zelmar.last_state TO 'hm_operator'@'%';
GRANT SELECT ON zelmar.control_log TO 'hm_operator'@'%';
GRANT SELECT, INSERT (RecMoment, UserName, _PLSZ, _URNSZ) ON zelmar.control_vector TO 'hm_operator'@'%';
GRANT SELECT, INSERT, UPDATE, DELETE ON zelmar.setup TO 'hm_operator'@'%';

-- hm_control: the acquisition and control server. It appends the process rows and the
-- event log, keeps the heartbeat row, reads the constants, and reads the set-point
-- requests and marks them Handled.
SET @statement = CONCAT('CREATE USER IF NOT EXISTS ''hm_control''@''%'' IDENTIFIED BY ',
                        QUOTE(@control_password));
PREPARE create_account FROM @statement;
EXECUTE create_account;
DEALLOCATE PREPARE create_account;
SET @statement = NULL;
GRANT SELECT, INSERT ON zelmar.pu_data TO 'hm_control'@'%';
GRANT SELECT, INSERT, UPDATE ON zelmar.last_state TO 'hm_control'@'%';
GRANT SELECT, INSERT ON zelmar.control_log TO 'hm_control'@'%';
GRANT SELECT, UPDATE (Handled) ON zelmar.control_vector TO 'hm_control'@'%';
GRANT SELECT ON zelmar.setup TO 'hm_control'@'%';
