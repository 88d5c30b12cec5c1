-- Luck: the points lower every drop-rate threshold of the container generator.
INSERT INTO luck (id, luck, cost, name_ru, name_en) VALUES
  (1, 0, 0, 'Новичок', 'Beginner'),
  (2, 1, 500, 'Везунчик', 'Lucky one'),
  (3, 2, 1200, 'Счастливчик', 'Fortunate'),
  (4, 3, 2500, 'Баловень судьбы', 'Fortune''s child'),
  (5, 4, 4500, 'Любимец удачи', 'Luck''s darling'),
  (6, 5, 7500, 'Золотая рука', 'Golden hand'),
  (7, 6, 12000, 'Талисман', 'Talisman'),
  (8, 8, 20000, 'Король удачи', 'King of luck');

-- Intuition: the points give the chance (points + 1 percent) that a lot shows its price estimate.
INSERT INTO intuition (id, error, cost, name_ru, name_en) VALUES
  (1, 0, 0, 'Слепой случай', 'Blind guess'),
  (2, 3, 500, 'Догадка', 'Hunch'),
  (3, 6, 1200, 'Чутьё', 'Gut feeling'),
  (4, 10, 2500, 'Намётанный глаз', 'Trained eye'),
  (5, 15, 4500, 'Оценщик', 'Appraiser'),
  (6, 20, 7500, 'Знаток', 'Connoisseur'),
  (7, 25, 12000, 'Эксперт', 'Expert'),
  (8, 30, 20000, 'Ясновидец', 'Clairvoyant');
