-- The initial data file: the full schema (schema_data.sql) and no menu rows. It must pass the
-- start checks: KVB_Item exists as a table, and the version row reads 8.
INSERT INTO systemSettings (cType, iValue) VALUES ('version', 8);
