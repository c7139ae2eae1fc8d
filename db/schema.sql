-- Tables of the shared database.
CREATE TABLE config (intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE);
